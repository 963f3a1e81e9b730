#!/usr/bin/python3
"""End to end on Windows, under Wine on an X display: the installer installs
silently into a fresh Wine prefix, with a Start menu entry and an entry among
the installed apps; the installed program, started from its folder alone,
opens its window; Space presses Start and Ctrl+C copies both tickets, which
the X clipboard (Wine shares it) shows as two lines of seven distinct
ascending numbers from 1 to 49; on the screen each board has changed in
the seven cells its line names showing one same mark and every other cell
its own number; the window is the stored size with the frame Wine draws; the
silent uninstaller leaves no file, folder, shortcut or registry key behind.
Run inside tests/e2e/session.sh.
Usage: installer_e2e.py INSTALLER LAYOUT_JSON SCREENSHOT"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from atspi_tickets import CAPTION, fail, wait_for  # noqa: E402 - found through the sys.path line above
from screen import screenshot  # noqa: E402 - as above

APP_ID = "org.vemra.Lotto"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall" + "\\" + APP_ID
FOLDER = r"C:\Program Files\vemra-lotto"
SHORTCUT = "ProgramData/Microsoft/Windows/Start Menu/Programs/Lotto.lnk"
BOARD = 7
OUTER = (696, 384)  # the stored outer size, frame included


class Wine:
    """Commands in a Wine prefix of its own."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env.pop("WINEPATH", None)

    def run(self, *command, check=True):
        result = subprocess.run(["wine", *command], env=self.env, capture_output=True, text=True)
        self.wait()
        if check and result.returncode != 0:
            fail("wine %s: exit status %d\n%s" % (" ".join(command), result.returncode, result.stderr))
        return result

    def start(self, *command):
        return subprocess.Popen(["wine", *command], env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def wait(self):
        """Until every Windows process of the prefix has ended."""
        subprocess.run(["wineserver", "-w"], env=self.env, check=True)

    def path(self, windows_path):
        return os.path.join(self.prefix, "drive_c", *windows_path[3:].split("\\"))

    def registry_value(self, key, name):
        result = self.run("reg", "query", key, "/v", name, "/reg:64", check=False)
        match = re.search(r"^\s*%s\s+REG_\w+\s+(.*?)\s*$" % re.escape(name), result.stdout, re.M)
        return match.group(1) if match else None

    def snapshot(self):
        """Every file and folder of drive C, and every registry key."""
        drive = os.path.join(self.prefix, "drive_c")
        paths = set()
        for folder, dirs, files in os.walk(drive):
            for name in dirs + files:
                paths.add(os.path.relpath(os.path.join(folder, name), drive))
        keys = set()
        for hive in ("system.reg", "user.reg", "userdef.reg"):
            with open(os.path.join(self.prefix, hive), encoding="utf-8", errors="replace") as registry:
                keys |= {hive + ":" + line.split("]")[0][1:].lower()
                         for line in registry if line.startswith("[")}
        return paths, keys


def stored_layout(path):
    """Each board's rectangle in the window, the cell pitch and the boards'
    colour, from the stored layout's data (layout.json)."""
    with open(path, encoding="utf-8") as data:
        layout = json.load(data)
    boards = [layout[name] for name in ("StringGrid1", "StringGrid2")]
    pitch = (boards[0]["numbers"]["DefaultColWidth"] + 1, boards[0]["numbers"]["DefaultRowHeight"] + 1)
    base = boards[0]["colours"]["Base"]
    return ([tuple(board["geometry"]) for board in boards], pitch,
            tuple(int(base[i:i + 2], 16) for i in (1, 3, 5)))


def first_pixel(shot, colour, run, left=0):
    """The topmost, then leftmost, pixel right of LEFT that begins a row of
    RUN pixels of that colour: a board's top left corner, not an icon's."""
    for y, row in enumerate(shot):
        for x in range(left, len(row) - run):
            if row[x] == colour and all(p == colour for p in row[x:x + run]):
                return x, y
    return None


def board_cells(shot, boards, pitch, colour):
    """Each board's cells (see cell_images), found where its colour begins;
    None while a board is not on the screen."""
    run = pitch[0] - 4  # wider than an icon, narrower than a cell
    first = first_pixel(shot, colour, run)
    second = first and first_pixel(shot, colour, run, first[0] + boards[0][2])
    if not second:
        return None
    return [cell_images(shot, origin, pitch) for origin in (first, second)]


def settled_boards(boards, pitch, colour):
    """The screen and both boards' cells once the boards have stopped
    changing: alike in two shots half a second apart. (The focused button of
    Windows' style glows on and off, so the whole screen never settles.)"""
    last = None
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        shot = screenshot("root")
        cells = board_cells(shot, boards, pitch, colour)
        if cells and cells == last:
            return shot, cells
        last = cells
        time.sleep(0.5)
    fail("the boards did not settle on the screen")


def x_window(caption):
    """The program's X window: the one whose name is the caption."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(caption)],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def window_size(window):
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True).stdout
    return (int(re.search(r"Width:\s+(\d+)", info).group(1)),
            int(re.search(r"Height:\s+(\d+)", info).group(1)))


def clipboard():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else ""


def ticket_lines(text):
    lines = text.strip("\n").split("\n")
    if len(lines) != 2:
        return None
    tickets = []
    for line in lines:
        if not re.fullmatch(r"\d+( \d+){6}", line):
            return None
        numbers = [int(n) for n in line.split()]
        if numbers != sorted(set(numbers)) or not all(1 <= n <= 49 for n in numbers):
            return None
        tickets.append(numbers)
    return tickets


def cell_images(shot, origin, pitch):
    """Each cell's pixels inside its grid lines, by the number it stands for,
    the first cell's top left corner at ORIGIN."""
    ox, oy = origin
    cells = {}
    for row in range(BOARD):
        for col in range(BOARD):
            x0, y0 = ox + col * pitch[0], oy + row * pitch[1]
            cells[BOARD * row + col + 1] = tuple(shot[y][x] for y in range(y0 + 2, y0 + pitch[1] - 3)
                                                 for x in range(x0 + 2, x0 + pitch[0] - 3))
    return cells


def main():
    installer, layout, shot = sys.argv[1:4]
    boards, pitch, colour = stored_layout(layout)
    work = tempfile.mkdtemp(prefix="lotto-wine-")
    try:
        wine = Wine(os.path.join(work, "prefix"))
        started = time.monotonic()
        wine.run("wineboot", "--init")
        # Wine draws the windows' frames itself, as Windows does, instead of
        # leaving them to an X window manager whose frame the program cannot know.
        wine.run("reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N", "/f")
        print("fresh Wine prefix made in %.0f s" % (time.monotonic() - started))
        files_before, keys_before = wine.snapshot()

        # Silent install.
        started = time.monotonic()
        wine.run(installer, "/S")
        program = wine.path(FOLDER + r"\vemra-lotto.exe")
        if not os.path.isfile(program):
            fail("no program at " + program)
        print("installed silently in %.1f s into %s: %s" % (
            time.monotonic() - started, FOLDER, ", ".join(sorted(os.listdir(wine.path(FOLDER))))))
        if not os.path.isfile(os.path.join(wine.prefix, "drive_c", SHORTCUT)):
            fail("no Start menu entry " + SHORTCUT)
        print("Start menu entry: " + SHORTCUT)
        expected = {"DisplayName": "Lotto", "Publisher": "The vemra-lotto developers",
                    "DisplayIcon": FOLDER + r"\vemra-lotto.exe,0",
                    "UninstallString": '"%s\\uninstall.exe"' % FOLDER,
                    "QuietUninstallString": '"%s\\uninstall.exe" /S' % FOLDER}
        for name, want in expected.items():
            got = wine.registry_value(UNINSTALL_KEY, name)
            if got != want:
                fail("installed apps entry %s is %r, not %r" % (name, got, want))
        version = wine.registry_value(UNINSTALL_KEY, "DisplayVersion")
        if not version or not re.fullmatch(r"\d+\.\d+\.\d+", version):
            fail("installed apps entry has no version: %r" % version)
        print("installed apps entry: Lotto %s by %s, icon %s" % (
            version, expected["Publisher"], expected["DisplayIcon"]))

        # The installed program, with no DLL path but its own folder.
        process = wine.start(FOLDER + r"\vemra-lotto.exe")
        try:
            window = wait_for("the window", lambda: x_window(CAPTION), timeout=30)
            print("window %r opened" % CAPTION)
            subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
            settled_boards(boards, pitch, colour)
            outer = window_size(window)
            subprocess.run(["xclip", "-i", "-selection", "clipboard"], input="held", text=True,
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["xdotool", "key", "--window", window, "space"], check=True)
            time.sleep(1.0)
            subprocess.run(["xdotool", "key", "--window", window, "ctrl+c"], check=True)
            text = wait_for("two tickets on the clipboard", lambda: ticket_lines(clipboard()) and clipboard(),
                            timeout=30)
            tickets = ticket_lines(text)
            print("Ctrl+C after Space copied:\n" + text.rstrip("\n"))
            _, board_images = settled_boards(boards, pitch, colour)
            subprocess.run(["import", "-window", "root", shot], check=True)
            print("screenshot: " + shot)
            # The window alone, its frame too, as docs/windows.png shows it.
            window_shot = os.path.splitext(shot)[0] + "-window.png"
            subprocess.run(["import", "-window", window, window_shot], check=True)
            print("the window alone: " + window_shot)
            # The listed cells show one same mark, on both boards; every other
            # cell shows something else, each its own number.
            marks = set()
            for number, (cells, ticket) in enumerate(zip(board_images, tickets), 1):
                marked = {cells[n] for n in ticket}
                if len(marked) != 1:
                    fail("board %d: the cells %s do not all look alike" % (number, ticket))
                others = [image for n, image in cells.items() if n not in ticket]
                if marked & set(others) or len(set(others)) != len(others):
                    fail("board %d: a cell outside %s looks like another cell" % (number, ticket))
                if any(len(set(image)) < 2 for image in cells.values()):
                    fail("board %d has a blank cell" % number)
                marks |= marked
                print("board %d: one same mark in cells %s, its own number in each other cell"
                      % (number, " ".join(map(str, ticket))))
            if len(marks) != 1:
                fail("the two boards' marks look different")
            print("both boards show the same mark")
            # Qt leaves out of the frame the resize border that Windows 10 and
            # later keep invisible; Wine draws it, on the sides and the bottom.
            border = outer[1] - OUTER[1]
            print("outer size, frame included: %dx%d: the stored %dx%d and Wine's %d-pixel border"
                  % (outer + OUTER + (border,)))
            if not 0 <= border <= 8 or outer[0] - OUTER[0] != 2 * border:
                fail("the outer size %dx%d is not the stored %dx%d with a border around"
                     % (outer + OUTER))
        finally:
            subprocess.run(["xdotool", "windowclose", x_window(CAPTION) or "0"], check=False,
                           stderr=subprocess.DEVNULL)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        wine.wait()

        # Silent uninstall.
        started = time.monotonic()
        wine.run(FOLDER + r"\uninstall.exe", "/S")
        # The uninstaller runs from a copy in the user's Temp folder, which
        # Windows deletes at the next start, folder and all: Wine's start
        # deletes the copy but leaves its emptied folder, which is not counted.
        wine.run("wineboot", "--restart")
        files_after, keys_after = wine.snapshot()
        drive = os.path.join(wine.prefix, "drive_c")
        left = sorted(path for path in files_after - files_before
                      if not (re.fullmatch(r"users/[^/]+/Temp/~nsu\w*\.tmp", path)
                              and not os.listdir(os.path.join(drive, path))))
        keys_left = sorted(keys_after - keys_before)
        if left or keys_left:
            fail("the uninstaller left behind:\n  " + "\n  ".join(left + keys_left))
        print("uninstalled silently in %.1f s: no file, folder, shortcut or registry key left"
              % (time.monotonic() - started))
    finally:
        subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=os.path.join(work, "prefix")),
                       check=False, stderr=subprocess.DEVNULL)
        shutil.rmtree(work, ignore_errors=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
