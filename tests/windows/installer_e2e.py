#!/usr/bin/python3
"""End to end on Windows, under Wine on an X display: the installer installs
silently into a fresh Wine prefix, with a Start menu entry and an entry among
the installed apps; the installed program, started from its folder alone,
opens its window; Space presses Start and Ctrl+C copies both tickets, which
the X clipboard (Wine shares it) shows as two lines of seven distinct
ascending numbers from 1 to 49; on the screen each board has changed in
exactly the seven cells its line names, all seven showing one same mark; the
silent uninstaller leaves no file, folder, shortcut or registry key behind.
Run inside tests/e2e/session.sh.
Usage: installer_e2e.py INSTALLER STORED_LAYOUT SCREENSHOT"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from screen import screenshot  # noqa: E402

CAPTION = "vemra 3  ;  Lotto"
APP_ID = "org.vemra.Lotto"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall" + "\\" + APP_ID
FOLDER = r"C:\Program Files\vemra-lotto"
SHORTCUT = "ProgramData/Microsoft/Windows/Start Menu/Programs/Lotto.lnk"
BOARD = 7


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, probe, timeout=30.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.2)
    fail("timed out waiting for " + what)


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
    """Each board's rectangle in the window, and the cell pitch, from the stored layout."""
    root = ElementTree.parse(path).getroot()
    boards = {}
    for widget in root.iter("widget"):
        if widget.get("name") in ("StringGrid1", "StringGrid2"):
            props = {p.get("name"): p for p in widget.findall("property")}
            rect = props["geometry"].find("rect")
            boards[widget.get("name")] = tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height"))
            pitch = (int(props["DefaultColWidth"].find("number").text) + 1,
                     int(props["DefaultRowHeight"].find("number").text) + 1)
    return [boards["StringGrid1"], boards["StringGrid2"]], pitch


def x_window(caption):
    """The program's X window: the one whose name is the caption."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(caption)],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def client_origin(window):
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True).stdout
    x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
    y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
    return x, y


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


def changed_cells(before, after, board, pitch, origin):
    """The board's cells whose pixels differ between the two screenshots, with
    each changed cell's pixels after (inside its grid lines)."""
    bx, by, _, _ = board
    ox, oy = origin
    cells = {}
    for row in range(BOARD):
        for col in range(BOARD):
            x0, y0 = ox + bx + 2 + col * pitch[0], oy + by + 2 + row * pitch[1]
            box = [(x, y) for y in range(y0 + 2, y0 + pitch[1] - 3) for x in range(x0 + 2, x0 + pitch[0] - 3)]
            if any(before[y][x] != after[y][x] for x, y in box):
                cells[BOARD * row + col + 1] = tuple(after[y][x] for x, y in box)
    return cells


def main():
    installer, layout, shot = sys.argv[1:4]
    boards, pitch = stored_layout(layout)
    work = tempfile.mkdtemp(prefix="lotto-wine-")
    try:
        wine = Wine(os.path.join(work, "prefix"))
        started = time.monotonic()
        wine.run("wineboot", "--init")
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
            window = wait_for("the window", lambda: x_window(CAPTION))
            print("window %r opened" % CAPTION)
            subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
            subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
            time.sleep(1.0)
            origin = client_origin(window)
            before = screenshot("root")
            subprocess.run(["xclip", "-i", "-selection", "clipboard"], input="held", text=True,
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["xdotool", "key", "--window", window, "space"], check=True)
            time.sleep(1.0)
            subprocess.run(["xdotool", "key", "--window", window, "ctrl+c"], check=True)
            text = wait_for("two tickets on the clipboard", lambda: ticket_lines(clipboard()) and clipboard())
            tickets = ticket_lines(text)
            print("Ctrl+C after Space copied:\n" + text.rstrip("\n"))
            time.sleep(0.5)
            after = screenshot("root")
            subprocess.run(["import", "-window", "root", shot], check=True)
            print("screenshot: " + shot)
            marks = set()
            for number, (board, ticket) in enumerate(zip(boards, tickets), 1):
                cells = changed_cells(before, after, board, pitch, origin)
                if sorted(cells) != ticket:
                    fail("board %d changed in cells %s, its list says %s" % (number, sorted(cells), ticket))
                marks |= set(cells.values())
                print("board %d: cells %s changed, as its list says" % (number, " ".join(map(str, sorted(cells)))))
            if len(marks) != 1:
                fail("the changed cells do not all show one same mark (%d different)" % len(marks))
            mark = marks.pop()
            if len(set(mark)) < 2:
                fail("the changed cells are blank")
            print("all fourteen changed cells show one same mark")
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
        files_after, keys_after = wine.snapshot()
        left = sorted(files_after - files_before)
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
