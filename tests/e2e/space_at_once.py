#!/usr/bin/python3
"""End to end, on a bare X display (a kiosk started with xinit, or Xvfb): no
window manager ever activates the window, and nothing here does either. As
soon as the window is on the screen, Space must press Start: the X server
gives the keys to the window under the pointer, which rests on board 1, not
on Start. Both tickets are then read back through the accessibility bus, and
Ctrl+C must put them on the X clipboard, a line each, as it does in an
active window. Usage: space_at_once.py PROGRAM"""

import subprocess
import sys

from atspi_tickets import app_window, check_press, fail, key, running, wait_for, x_window_id


def main():
    program = sys.argv[1]
    with running([program]) as process:
        window_id = x_window_id()
        # Over board 1's first cell, where the stored layout puts it.
        subprocess.run(["xdotool", "mousemove", "--window", window_id, "60", "45"], check=True)
        key("space")
        window = wait_for("the window on the accessibility bus", lambda: app_window(process.pid))
        empty = [([""] * 49, []), ([""] * 49, [])]
        tickets = check_press(window, "Space at once, never activated", empty)
        key("ctrl+c")
        want = "\n".join(" ".join(items) for _, items in tickets)
        wait_for("Ctrl+C to copy both tickets in the window never activated",
                 lambda: subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                                        text=True).stdout == want, timeout=5)
        print("Ctrl+C, never activated: copied %r" % want)
        if process.poll() is not None:
            fail("the program ended with status %d" % process.returncode)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
