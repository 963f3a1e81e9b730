"""What the end-to-end tests share: finding the program's window on the
accessibility bus, reading both tickets back as a screen reader does (a board
cell's name is its number, with ", drawn" where the board shows "XX"), and
checking that each board matches its list; and pressing keys on the X display.
"""

import contextlib
import subprocess
import sys
import time

import pyatspi

CAPTION = "vemra 3  ;  Lotto"
TICKETS = (("Ticket 1 board", "Ticket 1 numbers"), ("Ticket 2 board", "Ticket 2 numbers"))


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def wait_for(what, probe, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    fail("timed out waiting for " + what)


@contextlib.contextmanager
def running(command):
    """The program started; killed when the block ends, if it still runs."""
    process = subprocess.Popen(command)
    try:
        yield process
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def key(name):
    """A real key press on the X display, as xdotool names it ("ctrl+c")."""
    subprocess.run(["xdotool", "key", name], check=True)


def x_window_id():
    """The X window id of the program's visible window, once it is there."""
    return wait_for("the X window", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "Lotto"],
        capture_output=True, text=True).stdout.split()[:1])[0]


def find(root, predicate):
    return pyatspi.findDescendant(root, predicate, breadth_first=True)


def app_window(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            for child in app:
                if child is not None and child.name == CAPTION:
                    return child
    return None


def ticket_texts(window, names=TICKETS):
    """The 49 cell texts and the list items of both tickets, read via AT-SPI;
    names: each ticket's board and list, as the window's language names them."""
    tickets = []
    for board_name, list_name in names:
        board = find(window, lambda a, n=board_name: a.name == n and a.getRole() == pyatspi.ROLE_TABLE)
        listed = find(window, lambda a, n=list_name: a.name == n and a.getRole() == pyatspi.ROLE_LIST)
        if board is None or listed is None:
            fail("accessible %r or %r missing" % (board_name, list_name))
        table = board.queryTable()
        if (table.nRows, table.nColumns) != (7, 7):
            fail("%s is %dx%d, not 7x7" % (board_name, table.nRows, table.nColumns))
        cells = [table.getAccessibleAt(r, c).name for r in range(7) for c in range(7)]
        items = [listed.getChildAtIndex(i).name for i in range(listed.childCount)]
        tickets.append((cells, items))
    return tickets


def ticket_fault(cells, items):
    if len(items) != 7 or not all(t.isdigit() and not t.startswith("0") for t in items):
        return "list is not seven numbers: %r" % items
    numbers = [int(t) for t in items]
    if numbers != sorted(set(numbers)) or not all(1 <= n <= 49 for n in numbers):
        return "list is not seven distinct ascending numbers of 1..49: %r" % items
    # A screen reader hears a drawn cell's number too, where the eye sees "XX".
    expected = ["%d, drawn" % n if n in numbers else str(n) for n in range(1, 50)]
    if cells != expected:
        return "board %r does not match list %r" % (cells, items)
    return ""


def check_press(window, label, previous):
    # A press lands between two calls of a reading that takes many calls, so
    # a reading counts once the next one, taken after it, finds the same.
    last = [None]

    def settled():
        now = ticket_texts(window)
        done = now == last[0] and now != previous and now[0][1]
        last[0] = now
        return now if done else None

    tickets = wait_for("the draw of " + label, settled)
    for number, (cells, items) in enumerate(tickets, 1):
        fault = ticket_fault(cells, items)
        if fault:
            fail("%s, ticket %d: %s" % (label, number, fault))
        print("%s: ticket %d lists %s" % (label, number, " ".join(items)))
    return tickets


def start_button_before_first_press(window):
    """Start, and both tickets as read before the first press: all empty."""
    start = find(window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    if start is None or start.name != "Start":
        fail("no push button named Start")
    tickets = ticket_texts(window)
    if any(any(cells) or items for cells, items in tickets):
        fail("boards and lists must be empty before the first press")
    return start, tickets
