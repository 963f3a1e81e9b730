#!/usr/bin/python3
"""End to end on a dark colour scheme set the way a KDE user sets it: Qt's own
KDE platform theme reads KDE's Breeze Dark from a private kdeglobals. Presses
Start, takes a screenshot of the window and measures, on the painted pixels,
the contrast of every board cell's text against its cell (WCAG 2.x; at least
4.5 : 1), and checks that the lists follow the dark scheme.
Usage: dark_theme.py PROGRAM"""

import os
import subprocess
import sys
import tempfile
from collections import Counter

import pyatspi

from atspi_tickets import TICKETS, app_window, check_press, fail, find, ticket_texts, wait_for
from screen import inside, screenshot

REQUIRED = 4.5

# KDE's Breeze Dark colour scheme, the parts Qt's KDE theme reads.
BREEZE_DARK = """[General]
ColorScheme=BreezeDark

[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252

[Colors:View]
BackgroundNormal=35,38,41
BackgroundAlternate=49,54,59
ForegroundNormal=239,240,241
ForegroundInactive=189,195,199

[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
"""


def linear(channel):
    c = channel / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = rgb
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def cell_contrast(pixels, extents, origin):
    """Text against cell: the colour most of the inside shows is the background,
    the pixel that differs from it most is the text."""
    cell = inside(pixels, extents, origin)
    background = Counter(cell).most_common(1)[0][0]
    return max(contrast(p, background) for p in set(cell)), background


def painted(pixels, items, origin):
    """The pixels, where each of the items shows more than its background."""
    return pixels if all(len(set(inside(pixels, item, origin))) > 1 for item in items) else None


def main():
    program = sys.argv[1]
    config = tempfile.mkdtemp()
    with open(os.path.join(config, "kdeglobals"), "w") as kdeglobals:
        kdeglobals.write(BREEZE_DARK)
    env = dict(os.environ, XDG_CONFIG_HOME=config, QT_QPA_PLATFORMTHEME="kde",
               KDE_SESSION_VERSION="5", KDE_FULL_SESSION="true", XDG_CURRENT_DESKTOP="KDE")
    process = subprocess.Popen([program], env=env)
    try:
        window = wait_for("the window on the accessibility bus", lambda: app_window(process.pid))
        window_id = wait_for("the X window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
            capture_output=True, text=True).stdout.split()[:1])[0]
        start = find(window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
        wait_for("Start to have the focus", lambda: start.getState().contains(pyatspi.STATE_FOCUSED))
        before = ticket_texts(window)
        subprocess.run(["xdotool", "key", "space"], check=True)
        check_press(window, "space key", before)
        wx, wy, ww, wh = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        # The press is on the screen once every list's first item shows its text.
        items = [find(window, lambda a, n=name: a.name == n and a.getRole() == pyatspi.ROLE_LIST)
                 .getChildAtIndex(0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                 for _, name in TICKETS]
        pixels = wait_for("the press painted", lambda: painted(screenshot(window_id), items, (wx, wy)))
        print("window at (%d, %d) %dx%d on the bus; screenshot %dx%d"
              % (wx, wy, ww, wh, len(pixels[0]), len(pixels)))

        for board_name, list_name in TICKETS:
            listed = find(window, lambda a, n=list_name: a.name == n and a.getRole() == pyatspi.ROLE_LIST)
            x, y, w, h = listed.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            # Items run across the top row of the list: its lower right is background.
            background = pixels[y - wy + h - 4][x - wx + w - 6]
            item = listed.getChildAtIndex(0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            list_contrast, _ = cell_contrast(pixels, item, (wx, wy))
            print("%s: background %s, text contrast %.2f : 1" % (list_name, background, list_contrast))
            if luminance(background) > 0.1:
                fail("%s is not dark: the KDE theme was not applied" % list_name)

            board = find(window, lambda a, n=board_name: a.name == n and a.getRole() == pyatspi.ROLE_TABLE)
            table = board.queryTable()
            lowest, where = 100.0, None
            for row in range(7):
                for col in range(7):
                    cell = table.getAccessibleAt(row, col)
                    extents = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    measured, cell_background = cell_contrast(pixels, extents, (wx, wy))
                    if measured < lowest:
                        lowest, where = measured, "(%d, %d) %r on %s" % (col, row, cell.name, cell_background)
            print("%s: lowest text contrast %.2f : 1 at cell %s" % (board_name, lowest, where))
            if lowest < REQUIRED:
                fail("%s: %.2f : 1 at cell %s, below %.1f : 1" % (board_name, lowest, where, REQUIRED))
    finally:
        process.kill()
        process.wait()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
