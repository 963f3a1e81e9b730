#!/usr/bin/python3
"""Start-up time and peak memory of programs, on the X display in $DISPLAY.
Start-up: from launch until the top-level window is mapped, runs alternating
between the programs.  Memory: peak resident set (VmHWM) after 1,000 clicks
on Start (on a baseline, on the same spot).  Prints JSON: every sample, per
program name.

Usage: startup_memory.py LAYOUT_JSON ROUNDS MEMORY_ROUNDS NAME=PROGRAM..."""

import json
import select
import subprocess
import sys
import time

from Xlib import X, display


def stored_geometry(name):
    """(x, y, width, height) of a widget in the stored layout's data."""
    with open(sys.argv[1], encoding="utf-8") as data:
        return tuple(json.load(data)[name]["geometry"])


def start_centre():
    """The screen position of Start's centre, where the window opens (no frame)."""
    window, button = stored_geometry("Form1"), stored_geometry("Button1")
    return (window[0] + button[0] + button[2] // 2, window[1] + button[1] + button[3] // 2)


def wait_for_map(xdisplay, deadline):
    while time.perf_counter() < deadline:
        while xdisplay.pending_events():
            event = xdisplay.next_event()
            if event.type == X.MapNotify:
                geometry = event.window.get_geometry()
                if geometry.width >= 600:
                    return event.window
        select.select([xdisplay.fileno()], [], [], 0.05)
    raise RuntimeError("window not mapped in time")


def launch(xdisplay, program):
    root = xdisplay.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    xdisplay.sync()
    start = time.perf_counter()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for_map(xdisplay, start + 20)
    elapsed = time.perf_counter() - start
    root.change_attributes(event_mask=0)
    xdisplay.sync()
    return process, elapsed


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def peak_resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def main():
    rounds, memory_rounds = int(sys.argv[2]), int(sys.argv[3])
    programs = dict(argument.split("=", 1) for argument in sys.argv[4:])
    xdisplay = display.Display()

    for program in programs.values():  # warm the page cache and font caches once
        stop(launch(xdisplay, program)[0])

    startup = {name: [] for name in programs}
    for _ in range(rounds):
        for name, program in programs.items():
            process, elapsed = launch(xdisplay, program)
            startup[name].append(elapsed * 1000)
            stop(process)

    memory = {name: [] for name in programs}
    for _ in range(memory_rounds):
        for name, program in programs.items():
            process, _ = launch(xdisplay, program)
            time.sleep(0.2)
            x, y = start_centre()
            subprocess.run(["xdotool", "mousemove", str(x), str(y),
                            "click", "--repeat", "1000", "--delay", "1", "1"], check=True)
            time.sleep(0.3)
            memory[name].append(peak_resident_kib(process.pid))
            stop(process)

    print(json.dumps({"startup_ms": startup, "peak_kib": memory}))


if __name__ == "__main__":
    main()
