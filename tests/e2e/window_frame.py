#!/usr/bin/python3
"""End to end under a real X window manager: the window's outer size, frame
included, is the stored 696 by 384 whatever frame the window manager draws,
and the program fits it once, not in a loop, nor again after the user has
resized the window.  Usage: window_frame.py PROGRAM"""

import subprocess
import sys
import time

from Xlib import X, Xatom, display

from atspi_tickets import CAPTION, fail

OUTER = (696, 384)


def find_client(window, xdisplay):
    """The program's own window, however deep the window manager's frames put it."""
    try:
        if window.get_wm_name() == CAPTION:
            return window
        children = window.query_tree().children
    except Exception:  # a window that went away while we looked
        return None
    for child in children:
        found = find_client(child, xdisplay)
        if found is not None:
            return found
    return None


def frame_extents(xdisplay, window):
    prop = window.get_full_property(xdisplay.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
    return tuple(prop.value) if prop else None


def settle(xdisplay, client):
    """The client's changes of size as the server reports them, until it has
    stood still for 1.5 s."""
    geometry = client.get_geometry()
    last = (geometry.width, geometry.height)
    sizes = []
    settled_at = time.monotonic()
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline and time.monotonic() - settled_at < 1.5:
        while xdisplay.pending_events():
            event = xdisplay.next_event()
            if event.type == X.ConfigureNotify and event.window == client:
                size = (event.width, event.height)
                if size != last:
                    sizes.append(size)
                    last = size
                    settled_at = time.monotonic()
        time.sleep(0.05)
    if time.monotonic() >= deadline:
        fail("the window kept changing size: %s" % sizes[-10:])
    return sizes


def measure(xdisplay, root, client, when):
    extents = frame_extents(xdisplay, client)
    if extents is None:
        fail("the window manager set no _NET_FRAME_EXTENTS")
    left, right, top, bottom = extents
    geometry = client.get_geometry()
    origin = client.translate_coords(root, 0, 0)
    outer = (geometry.width + left + right, geometry.height + top + bottom)
    print("%s: frame extents (left, right, top, bottom) %s; client %dx%d at (%d, %d); "
          "outer %dx%d at (%d, %d)" % (when, extents, geometry.width, geometry.height,
                                       -origin.x, -origin.y, outer[0], outer[1],
                                       -origin.x - left, -origin.y - top))
    return outer


def main():
    program = sys.argv[1]
    xdisplay = display.Display()
    root = xdisplay.screen().root
    process = subprocess.Popen([program])
    try:
        deadline = time.monotonic() + 15
        client = None
        while client is None and time.monotonic() < deadline:
            client = find_client(root, xdisplay)
            time.sleep(0.05)
        if client is None:
            fail("the window did not appear")
        client.change_attributes(event_mask=X.StructureNotifyMask)
        xdisplay.sync()

        first = settle(xdisplay, client)
        outer = measure(xdisplay, root, client, "after opening")
        if outer != OUTER:
            fail("outer size %dx%d, not %dx%d" % (outer + OUTER))

        # Moving the window again must not fit it again: it is fitted once.
        subprocess.run(["xdotool", "windowmove", str(client.id), "100", "80"], check=True)
        sizes = settle(xdisplay, client)
        outer = measure(xdisplay, root, client, "after a move")
        print("client sizes seen: %s while opening, %s after the move" % (first, sizes))
        if outer != OUTER or sizes != []:
            fail("the move resized the window")

        # A size the user gave stays through later moves: fitted once means once.
        subprocess.run(["xdotool", "windowsize", str(client.id), "800", "500"], check=True)
        settle(xdisplay, client)
        subprocess.run(["xdotool", "windowmove", str(client.id), "120", "90"], check=True)
        settle(xdisplay, client)
        geometry = client.get_geometry()
        if (geometry.width, geometry.height) != (800, 500):
            fail("the user's 800x500 became %dx%d with a move" % (geometry.width, geometry.height))
        print("the user's size 800x500 stayed through a move")
    finally:
        process.kill()
        process.wait()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
