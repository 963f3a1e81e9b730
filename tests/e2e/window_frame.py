#!/usr/bin/python3
"""End to end under a real X window manager: the window's outer size, frame
included, is the stored 696 by 384 whatever frame the window manager draws,
and the program fits it once, not in a loop, nor again after the user has
resized the window.  Usage: window_frame.py PROGRAM"""

import subprocess
import sys
import time

from Xlib import X, Xatom, display, protocol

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


class Watcher:
    """The client's changes of size as the server reports them, and round
    trips through the program and the window manager: once both are done,
    what either did in answer to an earlier event has been seen."""

    def __init__(self, xdisplay, root, client):
        self.xdisplay, self.root, self.client = xdisplay, root, client
        geometry = client.get_geometry()
        self.last = (geometry.width, geometry.height)
        self.sizes = []
        self.stamp = 1
        # The window manager answers a request for frame extents on a window of
        # our own by setting them on it.
        self.probe = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
        # The program answers a ping on the root window, to those who watch its structure.
        root.change_attributes(event_mask=X.StructureNotifyMask)
        client.change_attributes(event_mask=X.StructureNotifyMask)
        xdisplay.sync()

    def until(self, what, done, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.xdisplay.pending_events():
                event = self.xdisplay.next_event()
                if event.type == X.ConfigureNotify and event.window == self.client:
                    size = (event.width, event.height)
                    if size != self.last:
                        self.sizes.append(size)
                        self.last = size
                if done(event):
                    return
            time.sleep(0.01)
        fail("timed out waiting for %s; sizes seen: %s" % (what, self.sizes[-10:]))

    def round_trip(self):
        """Waits until the program, then the window manager, have handled
        everything sent to them before; returns the sizes seen since the last."""
        ping = self.xdisplay.intern_atom("_NET_WM_PING")
        # Twice: what the program does for an event, it does before it takes
        # the event after the next one.
        for _ in range(2):
            self.stamp += 1
            stamp = self.stamp
            self.client.send_event(protocol.event.ClientMessage(
                window=self.client, client_type=self.xdisplay.intern_atom("WM_PROTOCOLS"),
                data=(32, [ping, stamp, self.client.id, 0, 0])))
            self.xdisplay.flush()
            self.until("the program's answer to a ping", lambda e, s=stamp: e.type == X.ClientMessage
                       and e.client_type == self.xdisplay.intern_atom("WM_PROTOCOLS")
                       and e.data[1][0] == ping and e.data[1][1] == s)
        extents = self.xdisplay.intern_atom("_NET_FRAME_EXTENTS")
        self.probe.delete_property(extents)
        self.root.send_event(protocol.event.ClientMessage(
            window=self.probe, client_type=self.xdisplay.intern_atom("_NET_REQUEST_FRAME_EXTENTS"),
            data=(32, [0, 0, 0, 0, 0])), event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.xdisplay.flush()
        self.until("the window manager's frame extents", lambda e: e.type == X.PropertyNotify
                   and e.window == self.probe and e.atom == extents and e.state == X.PropertyNewValue)
        sizes, self.sizes = self.sizes, []
        return sizes


def measure(xdisplay, root, client, when=None):
    """The outer size, frame included; said with its parts when WHEN names
    the moment. None while the window manager has not framed the window."""
    extents = frame_extents(xdisplay, client)
    if extents is None:
        return None
    left, right, top, bottom = extents
    geometry = client.get_geometry()
    origin = client.translate_coords(root, 0, 0)
    outer = (geometry.width + left + right, geometry.height + top + bottom)
    if when:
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
        watcher = Watcher(xdisplay, root, client)

        # The program fits its outer size once the window manager has framed
        # it: wait for the stored size, then make sure nothing changes after.
        first = []
        deadline = time.monotonic() + 15
        while measure(xdisplay, root, client) != OUTER:
            if time.monotonic() > deadline:
                outer = measure(xdisplay, root, client, "after opening")
                fail("outer size %s, not %dx%d; client sizes seen: %s" % (outer, OUTER[0], OUTER[1], first))
            first += watcher.round_trip()
        first += watcher.round_trip()
        if measure(xdisplay, root, client, "after opening") != OUTER:
            fail("the window left its stored outer size; client sizes seen: %s" % first)

        # Moving the window again must not fit it again: it is fitted once.
        subprocess.run(["xdotool", "windowmove", "--sync", str(client.id), "100", "80"], check=True)
        sizes = watcher.round_trip()
        outer = measure(xdisplay, root, client, "after a move")
        print("client sizes seen: %s while opening, %s after the move" % (first, sizes))
        if outer != OUTER or sizes != []:
            fail("the move resized the window")

        # A size the user gave stays through later moves: fitted once means once.
        subprocess.run(["xdotool", "windowsize", "--sync", str(client.id), "800", "500"], check=True)
        watcher.round_trip()
        subprocess.run(["xdotool", "windowmove", "--sync", str(client.id), "120", "90"], check=True)
        watcher.round_trip()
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
