#!/usr/bin/python3
"""End to end: closing the window ends the program at once, also while an
assistive technology that has stopped listening is connected. A reader
process registers for the program's events and key presses, as a screen
reader does, reads the window's tree, then takes no more messages (a reader
busy speaking, or hung). Start is pressed three times with Space, which sends
it events; then the window is closed through WM_DELETE_WINDOW, and the program
must end with status 0 within LIMIT seconds (3 by default; with no reader it
takes a few hundredths of a second). The close comes half a second after the
presses, or with --at-once straight after them, while Qt still holds the keys
back until the reader answers for them.
Usage: exit_with_reader.py [--limit=SECONDS] [--at-once] PROGRAM"""

import subprocess
import sys
import time

from Xlib import X, display, protocol

from atspi_tickets import app_window, fail, key, running, wait_for, x_window_id

# The reader: registers for every kind of event, reads the tree, says so, and
# then sleeps without ever running its main loop again.
READER = """
import sys, time
import pyatspi
sys.path.insert(0, sys.argv[1])
from atspi_tickets import app_window, ticket_texts, wait_for
pyatspi.Registry.registerEventListener(lambda event: None, "object:", "window:", "focus:")
# Keys too, as a screen reader does: the program then reports each key press.
pyatspi.Registry.registerKeystrokeListener(lambda event: False, mask=pyatspi.allModifiers(),
                                           kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
                                           synchronous=True, preemptive=True)
window = wait_for("the window", lambda: app_window(int(sys.argv[2])))
ticket_texts(window)
print("read", flush=True)
time.sleep(600)
"""


def main():
    limit, gap = 3.0, 0.5
    while sys.argv[1].startswith("--"):
        option = sys.argv.pop(1)
        if option.startswith("--limit="):
            limit = float(option.split("=", 1)[1])
        elif option == "--at-once":
            gap = 0.0
        else:
            fail("no option %s" % option)
    program = sys.argv[1]
    with running([program]) as process:
        xid = int(x_window_id(), 0)
        reader = subprocess.Popen([sys.executable, "-c", READER, sys.path[0], str(process.pid)],
                                  stdout=subprocess.PIPE, text=True)
        try:
            if reader.stdout.readline().strip() != "read":
                fail("the reader could not read the window")
            wait_for("the window on the accessibility bus", lambda: app_window(process.pid))
            for _ in range(3):
                key("space")
            time.sleep(gap)
            xdisplay = display.Display()
            xwindow = xdisplay.create_resource_object("window", xid)
            protocols = xdisplay.intern_atom("WM_PROTOCOLS")
            delete = xdisplay.intern_atom("WM_DELETE_WINDOW")
            xwindow.send_event(protocol.event.ClientMessage(
                window=xwindow, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
            xdisplay.flush()
            closed = time.monotonic()
            try:
                status = process.wait(timeout=limit)
            except subprocess.TimeoutExpired:
                fail("the program still runs %.1f s after its window closed, a silent reader connected"
                     % limit)
            took = time.monotonic() - closed
            if status != 0:
                fail("the program ended with status %d" % status)
            print("closed with a silent reader connected: ended in %.2f s, status 0" % took)
        finally:
            reader.kill()
            reader.wait()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
