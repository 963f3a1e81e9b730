#!/usr/bin/python3
"""End to end: a monkey at the real program on an X display with a window
manager. From a fixed seed, a fixed number of random events: clicks and
right-clicks (whose menu it then uses or leaves) anywhere on the window, the
keys a user presses here (Tab, Shift+Tab, Space, Return, Ctrl+C, Escape, the
arrows) and resizes of the window. Then each board must match its list,
Space on Start must still draw, and closing the window must end the program
with status 0, having printed no sanitizer's report (the sanitize tree's
build). A failure names the seed and the event count, which replay it.
Run inside session.sh --openbox. Usage: monkey.py [--seed=N] [--events=N] PROGRAM"""

import argparse
import random
import subprocess
import sys
import tempfile

import pyatspi
from Xlib import X, display, protocol

from atspi_tickets import (TICKETS, app_window, check_press, fail, find, key, ticket_fault,
                           ticket_texts, wait_for, x_window_id)

# What a sanitizer prints when it finds a fault.
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "WARNING: ThreadSanitizer")
KEYS = ("Tab", "shift+Tab", "space", "Return", "ctrl+c", "Escape", "Up", "Down", "Left", "Right")
# The window's stored size, where the controls lie; clicks land there mostly.
STORED = (696, 384)


def xdotool(*words):
    subprocess.run(["xdotool"] + [str(w) for w in words], check=True)


def storm(rng, window, events, batch=50):
    """EVENTS random events on the X WINDOW, as RNG draws them, sent BATCH to
    an xdotool command, which sends each in turn."""
    words = []
    for sent in range(1, events + 1):
        kind = rng.choices(("click", "right-click", "key", "resize"), weights=(35, 10, 50, 5))[0]
        if kind in ("click", "right-click"):
            x, y = rng.randrange(STORED[0]), rng.randrange(STORED[1])
            words += ["mousemove", "--window", window, x, y, "click", "--delay", 1, 1 if kind == "click" else 3]
        elif kind == "key":
            words += ["key", rng.choice(KEYS)]
        else:
            words += ["windowsize", window, rng.randrange(300, 1100), rng.randrange(200, 800)]
        if sent % batch == 0 or sent == events:
            xdotool(*words)
            words = []


def close(wid):
    """Closes the window as a window manager does: WM_DELETE_WINDOW."""
    xdisplay = display.Display()
    xwindow = xdisplay.create_resource_object("window", int(wid))
    protocols, delete = xdisplay.intern_atom("WM_PROTOCOLS"), xdisplay.intern_atom("WM_DELETE_WINDOW")
    xwindow.send_event(protocol.event.ClientMessage(window=xwindow, client_type=protocols,
                                                    data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    xdisplay.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--events", type=int, default=1500)
    parser.add_argument("program")
    args = parser.parse_args()
    replay = "seed %d, %d events" % (args.seed, args.events)
    faults = []

    def found(fault):
        print("FAIL (%s): %s" % (replay, fault))
        faults.append(fault)
    with tempfile.TemporaryFile("w+") as errors:
        process = subprocess.Popen([args.program], stderr=errors)
        try:
            window = wait_for("the window on the accessibility bus", lambda: app_window(process.pid))
            wid = x_window_id()
            xdotool("windowactivate", "--sync", wid)
            storm(random.Random(args.seed), wid, args.events)
            print("%s sent" % replay)

            # Whatever menu is open closes, and the window takes its stored size again.
            key("Escape")
            key("Escape")
            xdotool("windowsize", wid, *STORED)
            if process.poll() is not None:
                fail("the program ended during the events (%s), with status %d" % (replay, process.returncode))
            for (board, _), (cells, items) in zip(TICKETS, ticket_texts(window)):
                fault = "" if not items and not any(cells) else ticket_fault(cells, items)
                if fault:
                    found("%s after the events: %s" % (board, fault))
            print("after the events: lists %s" % " | ".join(" ".join(items) for _, items in ticket_texts(window)))

            start = find(window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
            xdotool("windowactivate", "--sync", wid)
            start.queryComponent().grabFocus()
            wait_for("Start to have the focus", lambda: start.getState().contains(pyatspi.STATE_FOCUSED))
            before = ticket_texts(window)
            key("space")
            check_press(window, "Space after the events", before)

            close(wid)
            status = process.wait(timeout=30)
            if status != 0:
                found("the program ended with status %d after closing" % status)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        errors.seek(0)
        for line in errors:
            if any(report in line for report in REPORTS):
                found("a sanitizer's report: " + line.rstrip())
    if faults:
        sys.exit(1)
    print("closed through WM_DELETE_WINDOW: exit status 0, no sanitizer's report")
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
