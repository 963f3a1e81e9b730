#!/usr/bin/python3
"""End to end: copying the tickets with the real keys. On an X display, with
real key presses, Ctrl+C before the first press leaves the X clipboard as it
was; then Space presses Start, and Ctrl+C on Start, and after each Tab on
board 1, list 1, board 2 and list 2, puts on the X clipboard what the tickets
read back through the accessibility bus say: both tickets one line each, or
the focused control's ticket, its seven numbers ascending, single spaces
between them. Run inside session.sh. Usage: copy_keys.py PROGRAM"""

import subprocess
import sys

import pyatspi

from atspi_tickets import (TICKETS, app_window, check_press, fail, find, key, running,
                           start_button_before_first_press, wait_for, x_window_id)


def clipboard():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else None


def expect_clipboard(label, want):
    got = wait_for("%s on the clipboard" % label, lambda: clipboard() == want and want, timeout=5)
    print("%-26s copied %r" % (label + ":", got))


def main():
    program = sys.argv[1]
    with running([program]) as process:
        window = wait_for("the window on the accessibility bus", lambda: app_window(process.pid))
        start, empty = start_button_before_first_press(window)
        subprocess.run(["xdotool", "windowfocus", "--sync", x_window_id()], check=True)
        wait_for("Start to have the focus", lambda: start.getState().contains(pyatspi.STATE_FOCUSED))

        # Before the first press: the clipboard keeps what another program put there.
        held = "held by another program"
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=held, text=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        wait_for("the held text on the clipboard", lambda: clipboard() == held)
        key("ctrl+c")
        # The keys are handled in turn: once the Tab after it has moved the
        # focus, Ctrl+C has been handled too.
        key("Tab")
        board = find(window, lambda a: a.name == TICKETS[0][0])
        wait_for("the Tab after Ctrl+C", lambda: board.getState().contains(pyatspi.STATE_FOCUSED))
        if clipboard() != held:
            fail("Ctrl+C before the first press changed the clipboard to %r" % clipboard())
        print("before the first press:    the clipboard kept %r" % held)
        key("shift+Tab")
        wait_for("Start to have the focus again", lambda: start.getState().contains(pyatspi.STATE_FOCUSED))

        key("space")
        tickets = check_press(window, "Space", empty)
        lines = [" ".join(items) for _, items in tickets]
        key("ctrl+c")
        expect_clipboard("Start", "\n".join(lines))

        # Tab goes board 1, list 1, board 2, list 2; each copies its own ticket.
        for (board, numbers), line in zip(TICKETS, lines):
            for name in (board, numbers):
                control = find(window, lambda a, n=name: a.name == n)
                key("Tab")
                wait_for(name + " to have the focus",
                         lambda c=control: c.getState().contains(pyatspi.STATE_FOCUSED))
                key("ctrl+c")
                expect_clipboard(name, line)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
