#!/usr/bin/python3
"""End to end with a real screen reader: Debian's Orca, speaking through
speech-dispatcher's dummy module, drives the program with real X key presses
and logs every string it would speak. Each step's speech is checked against
the tickets read back from the program:
  start; press Start (Space); Tab into board 1; arrows over drawn and undrawn
  cells; Tab into list 1 and along it; copy it (Ctrl+C); Tab back to Start.
With --language=de the desktop is German (LANG=de_DE.UTF-8): Orca's words and
ours must then all be German, and none of our English source texts, as the
program's catalogue CATALOGUE (a Qt Linguist .ts file) lists them, may be heard.
Run inside session.sh --openbox.
Usage: orca_speech.py [--language=de --catalogue=CATALOGUE] PROGRAM"""

import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

import pyatspi

from atspi_tickets import CAPTION, app_window, fail, find, key, ticket_texts, wait_for, x_window_id

# What is heard in each language: Orca's own words, then the program's.
WORDS = {
    "en": {
        # Orca 43 calls a push button so; later releases just "button". Orca 51
        # then names the key that presses it ("Enter"), and echoes the keys typed.
        "on": "Screen reader on", "starts": ("Start push button", "Start button"),
        "unselected": "not selected",
        "board": "Ticket %d board", "numbers": "Ticket %d numbers", "drawn": "%d, drawn",
        "announcement": "Ticket 1: %s. Ticket 2: %s", "copied": "Ticket 1 copied",
    },
    "de": {
        # Orca 43 calls a push button "Druckknopf", Orca 48 "Knopf".
        "on": "Bildschirmleser an", "starts": ("Start Druckknopf", "Start Knopf"),
        "unselected": "nicht ausgewählt",
        "board": "Schein %d, Spielfeld", "numbers": "Schein %d, gezogene Zahlen",
        "drawn": "%d, gezogen", "announcement": "Schein 1: %s. Schein 2: %s",
        "copied": "Schein 1 kopiert",
    },
}


def source_texts(catalogue):
    """Our English source texts, as patterns for what speech makes of them: a
    placeholder stands for any words, the mnemonic's & is not heard, and a
    closing full stop may be dropped. Texts that are all placeholder are left out."""
    patterns = []
    for message in ElementTree.parse(catalogue).iter("message"):
        text = message.findtext("source").replace("&", "").rstrip(".")
        parts = re.split(r"%\d+|%n", text)
        if any(re.search(r"\w", part) for part in parts):
            text = ".+?".join(re.escape(part) for part in parts)
            patterns.append(re.compile(r"(?<!\w)%s(?!\w)" % text, re.IGNORECASE))
    return patterns


# Orca writes its debug log through Python's default block buffering; this
# starts it with its log line-buffered, so what it said is in the file at once.
# It also leaves every other Orca of this user alone: Orca kills them, or will
# not start beside them, which would end the user's own screen reader or the
# run of this test in another tree on the same machine.
# And it has Orca not read a web page through as it loads (the preference
# "Automatically start speaking a page when it is first loaded", off): while
# Orca gathers that reading it can miss a key press, and the reading then runs
# on over what the press announced.
# Orca 51 (Debian 14) keeps its settings in GSettings, with no orca.settings
# module, and names its check for other Orcas other_orcas.
ORCA_ALONGSIDE_OTHERS = """
import builtins, runpy, sys
try:
    import orca.settings
    orca.settings.sayAllOnLoad = False
except ImportError:
    from orca import document_presenter
    document_presenter.DocumentPresenter.get_say_all_on_load = lambda self: False
plain_open = builtins.open
def line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if buffering == -1 and "w" in mode and "b" not in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ["orca"] + sys.argv[1:]
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
for name in ("otherOrcas", "other_orcas"):
    launcher["main"].__globals__[name] = lambda: []
sys.exit(launcher["main"]())
"""


class Speech:
    """What Orca has spoken so far, read from its debug log."""

    def __init__(self, log, unselected, orca=None, errors=None):
        self.log = log
        self.seen, self.waited = 0, 0.0
        self.unselected = re.compile(r"\b%s\b" % unselected)
        self.orca, self.errors = orca, errors

    def state(self, lines=12):
        """Where Orca stands, for a step that heard too little: whether it still
        runs, the programs it can hear, and its log's last lines with how long
        ago the last was written (a log that stopped long ago while Orca runs
        tells of an Orca that hangs)."""
        if self.orca is not None and self.orca.poll() is not None:
            said = "Orca has ended, with status %d" % self.orca.returncode
            with contextlib.suppress(OSError), open(self.errors, errors="replace") as f:
                written = f.readlines()[-lines:]
                if written:
                    said += "; it wrote:\n" + "".join("    " + line.rstrip()[:200] + "\n" for line in written)
        else:
            said = "Orca runs"
        # A program whose accessibility is off is missing here: Orca cannot hear it.
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            said += "; on the accessibility bus: %s" % ", ".join(
                repr(desktop.getChildAtIndex(i).name) for i in range(desktop.childCount))
        except Exception as error:  # a hung program times out here, whatever it raises
            said += "; the accessibility bus cannot be read (%s)" % error
        try:
            with open(self.log, errors="replace") as f:
                tail = f.readlines()[-lines:]
            said += "; its log was last written %.1f s ago, ending:\n" % (time.time() - os.path.getmtime(self.log))
            said += "".join("    " + line.rstrip()[:200] + "\n" for line in tail)
        except OSError as error:
            said += "; its log cannot be read (%s)" % error
        return said

    def all(self):
        try:
            with open(self.log, errors="replace") as f:
                spoken = re.findall(r"SPEECH OUTPUT: '(.*?)'", f.read())
        except FileNotFoundError:
            return []
        # Orca ends some utterances with a full stop or a blank, and from
        # release 48 on tells of every selectable cell that it is "not
        # selected"; the words that name things are what counts here.
        words = [self.unselected.sub("", text).strip().rstrip(".").strip() for text in spoken]
        return [text for text in words if text]

    def until(self, what, predicate, timeout=30.0):
        """Waits until the speech since the last step satisfies predicate, then
        until Orca has been quiet for a second; returns that step's speech.
        How long the speech took is kept in waited: the margin a step has."""
        started = time.monotonic()
        deadline = started + timeout
        while not predicate(self.all()[self.seen:]):
            # An Orca that has ended will say nothing more.
            if time.monotonic() > deadline or (self.orca is not None and self.orca.poll() is not None):
                fail("Orca did not speak %s; it said %r\n%s" % (what, self.all()[self.seen:], self.state()))
            time.sleep(0.2)
        self.waited = time.monotonic() - started
        quiet_since, count = time.monotonic(), len(self.all())
        while time.monotonic() - quiet_since < 1.0:
            time.sleep(0.2)
            now = len(self.all())
            if now != count:
                quiet_since, count = time.monotonic(), now
        spoken = self.all()[self.seen:]
        self.seen += len(spoken)
        return spoken


@contextlib.contextmanager
def orca_running(language):
    """Orca started as this user's screen reader, speaking through
    speech-dispatcher's dummy module into its debug log, beside another Orca
    of the same user, as on a blind developer's desktop, which must live on.
    Yields (speech, env), env the environment of its home, once Orca has said
    it is on; ends it and removes its home at the end."""
    home = tempfile.mkdtemp(prefix="lotto-orca-")
    config = os.path.join(home, "config")
    os.makedirs(os.path.join(config, "speech-dispatcher"))
    with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w", encoding="utf-8") as conf:
        conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config)
    log = os.path.join(home, "orca-debug.out")
    other = subprocess.Popen([shutil.copy("/bin/sleep", os.path.join(home, "orca")), "600"])
    errors = os.path.join(home, "orca-errors.out")
    with open(errors, "w", encoding="utf-8") as written:
        orca = subprocess.Popen([sys.executable, "-c", ORCA_ALONGSIDE_OTHERS,
                                 "-u", os.path.join(home, "orca-prefs"), "--debug-file", log],
                                env=env, stdout=written, stderr=subprocess.STDOUT)
    speech = Speech(log, WORDS[language]["unselected"], orca, errors)
    try:
        speech.until("that it is on", lambda s: WORDS[language]["on"] in s)
        yield speech, env
        if other.poll() is not None:
            fail("the other Orca was ended (%s)" % other.returncode)
    finally:
        for process in (orca, other):
            if process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(home, ignore_errors=True)


def mentions(spoken, phrase):
    """Whether a phrase came up in some utterance: Orca releases group their
    utterances differently ("Ticket 1 numbers." "List with 7 items." or both in one)."""
    return any(phrase in text for text in spoken)


def lands_on_row(spoken, row):
    """Whether speech ended on the first cell of a row: the cell alone, or the
    cell and the rest of its row after it, as Orca releases differ."""
    return spoken[-len(row):] == row or spoken[-1:] == row[:1]


def main():
    language, english = "en", []
    if sys.argv[1].startswith("--language="):
        language = sys.argv.pop(1).split("=", 1)[1]
        english = source_texts(sys.argv.pop(1).split("=", 1)[1])
    words = WORDS[language]
    program = sys.argv[1]

    def spoken_cell(number, drawn):
        return words["drawn"] % number if drawn else "%d" % number

    transcript = []

    def step(label, keys, what, predicate):
        for name in keys:
            key(name)
        spoken = speech.until(what, predicate)
        transcript.append((label, spoken))
        print("%-34s %4.1f s  %s" % (label + ":", speech.waited, " | ".join(spoken)))
        return spoken

    program_process = None
    with orca_running(language) as (speech, env):
        try:
            program_process = subprocess.Popen([program], env=env)
            window = wait_for("the window on the accessibility bus", lambda: app_window(program_process.pid))
            subprocess.run(["xdotool", "windowactivate", "--sync", x_window_id()], check=True)
            step("start", [], "the window and Start",
                 lambda s: mentions(s, CAPTION) and any(start in s for start in words["starts"]))

            # Space on Start: the draw is spoken without moving from Start.
            spoken = step("Space (press Start)", ["space"], "the draw",
                          lambda s: any(words["announcement"].split("%s")[1] in t for t in s))
            names = [(words["board"] % n, words["numbers"] % n) for n in (1, 2)]
            tickets = ticket_texts(window, names)
            expected = words["announcement"] % tuple(", ".join(items) for _, items in tickets)
            if not any(t.endswith(expected) for t in spoken):
                fail("after the press Orca said %r, not %r" % (spoken, expected))
            start = find(window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
            if not start.getState().contains(pyatspi.STATE_FOCUSED):
                fail("the press moved the focus away from Start")

            drawn = {int(n) for n in tickets[0][1]}
            # Board 1's names as the program gives them: the number, and that it was drawn.
            cell_names = tickets[0][0]
            for n in range(1, 50):
                want = spoken_cell(n, n in drawn)
                if cell_names[n - 1] != want:
                    fail("cell %d is named %r, not %r" % (n, cell_names[n - 1], want))

            # Tab: the board is named, then its first cell says its number (Orca
            # 43 and 48 go on to read the rest of the row it starts; 51 does not).
            first_row = [spoken_cell(n, n in drawn) for n in range(1, 8)]
            spoken = step("Tab into board 1", ["Tab"], "board 1 and its first cell",
                          lambda s: mentions(s, names[0][0]) and lands_on_row(s, first_row))
            if not lands_on_row(spoken, first_row):
                fail("Tab into the board said %r, not its first cell %r" % (spoken, first_row[0]))

            # Down to the row of the lowest drawn number, then Right along it: every
            # cell, drawn or not, says its number.
            target = min(drawn)
            row = (target - 1) // 7
            for r in range(1, row + 1):
                cells = [spoken_cell(n, n in drawn) for n in range(7 * r + 1, 7 * r + 8)]
                step("Down to row %d" % (r + 1), ["Down"], "row %d" % (r + 1),
                     lambda s, c=cells: lands_on_row(s, c))
            kinds = set()
            for col in range(1, 7):
                n = 7 * row + col + 1
                want = spoken_cell(n, n in drawn)
                step("Right onto %d" % n, ["Right"], repr(want), lambda s, w=want: s == [w])
                kinds.add(n in drawn)
            if target % 7 == 1:
                kinds.add(True)  # the drawn one opened the row
            if kinds != {True, False}:
                fail("the walk along row %d met only %s cells" % (row + 1, "drawn" if True in kinds else "undrawn"))

            # Tab into list 1: the list, then its first item; Right to the next.
            items = tickets[0][1]
            step("Tab into list 1", ["Tab"], "list 1 and its first item",
                 lambda s: mentions(s, names[0][1]) and s[-1:] == [items[0]])
            # Ctrl+C there copies ticket 1 and says so; the focus stays in the list.
            step("Ctrl+C in list 1", ["ctrl+c"], "the copy", lambda s: mentions(s, words["copied"]))
            step("Right in list 1", ["Right"], "the second number", lambda s: s == [items[1]])

            # Back to Start, past board 2 and list 2, a key at a time: Orca answers
            # each key event before it takes the next.
            step("Tab into board 2", ["Tab"], "board 2", lambda s: mentions(s, names[1][0]))
            step("Tab into list 2", ["Tab"], "list 2", lambda s: mentions(s, names[1][1]))
            step("Tab back to Start", ["Tab"], "Start", lambda s: any(t in words["starts"] for t in s))

            everything = speech.all()
            for bad in ("XX", "column header", "row header"):
                if any(bad in t for t in everything):
                    fail("Orca said %r: %r" % (bad, [t for t in everything if bad in t]))
            heard = [t for t in everything if any(pattern.search(t) for pattern in english)]
            if heard:
                fail("Orca said our English texts: %r" % heard)
        finally:
            if program_process is not None and program_process.poll() is None:
                program_process.kill()
                program_process.wait()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
