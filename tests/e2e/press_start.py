#!/usr/bin/python3
"""End to end: start the real program on an X display, press Start with real X
input (mouse, then Space and Return with the keyboard focus on Start), read
both boards and both lists back through the accessibility bus as a screen
reader does, then close the window through the window protocol and expect the
program to end with status 0.  PROGRAM may be a command that builds the
program before it opens the window (scripts/run), given SECONDS to do so.
Usage: press_start.py [--startup=SECONDS] PROGRAM"""

import subprocess
import sys

import pyatspi
from Xlib import X, display, protocol

from atspi_tickets import (CAPTION, TICKETS, app_window, check_press, fail, find, running,
                           start_button_before_first_press, wait_for)
from screen import inside, screenshot


def x_window_for(xdisplay, caption):
    root = xdisplay.screen().root
    for window in root.query_tree().children:
        if window.get_wm_name() == caption:
            return window
    return None


def check_what_the_eye_sees(window, xwindow, tickets):
    """The screen reader hears "18, drawn"; the eye must still see "XX". On the
    screen, every drawn cell shows one and the same picture, the mark, which no
    other cell shows, and the 42 numbers all look different."""
    pixels = screenshot(xwindow.id)
    origin = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)[:2]
    for (board_name, _), (_, items) in zip(TICKETS, tickets):
        board = find(window, lambda a, n=board_name: a.name == n and a.getRole() == pyatspi.ROLE_TABLE)
        table = board.queryTable()
        looks = [tuple(inside(pixels, table.getAccessibleAt(r, c).queryComponent().getExtents(
            pyatspi.DESKTOP_COORDS), origin)) for r in range(7) for c in range(7)]
        drawn = {int(n) for n in items}
        marks = {looks[n - 1] for n in drawn}
        numbers = [looks[n - 1] for n in range(1, 50) if n not in drawn]
        if len(marks) != 1:
            fail("%s: the drawn cells do not all show the same mark" % board_name)
        if marks & set(numbers) or len(set(numbers)) != 42:
            fail("%s: the undrawn cells do not each show their own number" % board_name)
    print("on screen: each board's seven drawn cells show one mark, its 42 others their numbers")


def main():
    startup = 15.0
    if sys.argv[1].startswith("--startup="):
        startup = float(sys.argv.pop(1).split("=", 1)[1])
    program = sys.argv[1]
    with running([program]) as process:
        window = wait_for("the window on the accessibility bus", lambda: app_window(process.pid),
                          timeout=startup)

        start, empty = start_button_before_first_press(window)

        xdisplay = display.Display()
        xwindow = wait_for("the X window", lambda: x_window_for(xdisplay, CAPTION))
        geometry = xwindow.get_geometry()
        origin = xwindow.translate_coords(xdisplay.screen().root, 0, 0)
        print("window at (%d, %d), %dx%d" % (-origin.x, -origin.y, geometry.width, geometry.height))
        if (-origin.x, -origin.y, geometry.width, geometry.height) != (376, 235, 696, 384):
            fail("window is not at (376, 235) with size 696x384")

        # With no window manager here, activate the window as one would; the
        # keyboard focus must then be on Start.
        subprocess.run(["xdotool", "windowfocus", "--sync", str(xwindow.id)], check=True)
        wait_for("Start to have the focus",
                 lambda: start.getState().contains(pyatspi.STATE_FOCUSED), timeout=5)

        # A real mouse click in the middle of Start, where AT-SPI says it is.
        x, y, w, h = start.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)
        tickets = check_press(window, "mouse click", empty)
        check_what_the_eye_sees(window, xwindow, tickets)

        # Keyboard: Space and Return on the focused Start.
        if not start.getState().contains(pyatspi.STATE_FOCUSED):
            fail("Start lost the focus")
        for key in ("space", "Return"):
            subprocess.run(["xdotool", "key", key], check=True)
            tickets = check_press(window, key + " key", tickets)
            check_what_the_eye_sees(window, xwindow, tickets)

        # Close as a window manager would: WM_DELETE_WINDOW through WM_PROTOCOLS.
        protocols = xdisplay.intern_atom("WM_PROTOCOLS")
        delete = xdisplay.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=xwindow, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        xwindow.send_event(event)
        xdisplay.flush()
        status = process.wait(timeout=10)
        if status != 0:
            fail("program ended with status %d after closing" % status)
        print("closed through WM_DELETE_WINDOW: exit status 0")
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
