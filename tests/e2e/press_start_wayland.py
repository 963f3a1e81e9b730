#!/usr/bin/python3
"""End to end on Wayland: start the real program as a native Wayland client,
check the application id its window announces and that it says nothing on
stderr, press Start through the accessibility bus a number of times, and read
both boards and both lists back after each press.
Usage: press_start_wayland.py PROGRAM APP_ID"""

import os
import re
import subprocess
import sys
import tempfile

from atspi_tickets import app_window, check_press, fail, start_button_before_first_press, wait_for

PRESSES = 20

# This test asked about cells a press had already replaced (Qt 6.8 on), and
# the reader asked the application for a bus address (Qt 6.11 on).
BRIDGE_NOTES = (
    re.compile(r"^qt\.accessibility\.atspi: Could not find accessible on path\b"),
    re.compile(r'^qt\.accessibility\.atspi: AtSpiAdaptor::applicationInterface does not implement '
               r'"GetApplicationBusAddress"'),
)


def is_bridge_note(line):
    return any(note.match(line) for note in BRIDGE_NOTES)


def main():
    program, app_id = sys.argv[1], sys.argv[2]
    if os.environ.get("QT_QPA_PLATFORM") != "wayland" or not os.environ.get("WAYLAND_DISPLAY"):
        fail("not in a Wayland session (run it through session.sh --wayland)")
    # WAYLAND_DEBUG makes the client log every request it sends, on stderr.
    log = tempfile.TemporaryFile(mode="w+")
    process = subprocess.Popen([program], stderr=log, env=dict(os.environ, WAYLAND_DEBUG="client"))
    try:
        window = wait_for("the window on the accessibility bus", lambda: app_window(process.pid))
        start, tickets = start_button_before_first_press(window)
        for press in range(1, PRESSES + 1):
            start.queryAction().doAction(0)
            tickets = check_press(window, "press %d" % press, tickets)
    finally:
        if process.poll() is None:
            process.kill()
        process.wait()

    log.seek(0)
    lines = log.read().splitlines()
    # Protocol lines start with a bracketed timestamp: seconds ("[1234.567]"),
    # or from libwayland 1.23 on a time of day and a queue name
    # ("[13:00:45.761483] {Default Queue}"). Anything else is the program
    # talking, except two things Qt's accessibility bridge says of the
    # reader's requests, not of the program.
    said = [line for line in lines
            if not re.match(r"^\[\s*[\d:]+\.\d+\]", line) and not is_bridge_note(line)]
    if said:
        fail("the program wrote to stderr on Wayland:\n" + "\n".join(said))
    announced = re.findall(r'xdg_toplevel[@#]\d+\.set_app_id\("([^"]*)"\)', "\n".join(lines))
    if not announced:
        fail("the window never announced an application id")
    print("application id announced:", ", ".join(announced))
    if any(found != app_id for found in announced):
        fail("announced %r, not %r" % (announced, app_id))
    print("%d presses read back; 1 passed, 0 failed" % PRESSES)


if __name__ == "__main__":
    main()
