#!/usr/bin/python3
"""The page read aloud: Debian's Orca, speaking through speech-dispatcher's
dummy module, with Firefox ESR showing the page served by nginx, driven by
real X key presses. As the page opens, Orca must tell that the page is there
(that it has loaded, in its own words, or its window by the page's title),
then speak Start; after each of three presses of Space,
the announcement of both tickets, as the page drew them;
on the lowest drawn cell of board 1 below its first row, reached with Orca's
table navigation (t, then Alt+Shift+arrows), "N, drawn"; never the mark "XX".
With --language=de the desktop is German and the browser asks for German:
the page's words must then be German, and none of its English source texts,
as the catalogue lists them, may be heard. Like the desktop's Orca test, it
never ends another Orca of the same user.
Run inside tests/e2e/session.sh --openbox-no-keys: a window manager gives
the page's window the focus, and none of its key bindings takes
Alt+Shift+arrows from Orca.
Usage: orca_page.py [--language=de] SITE SERVER TRANSLATIONS"""

import gettext
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from browser import browser  # noqa: E402 - found through the sys.path lines above
from orca_speech import orca_running, source_texts  # noqa: E402 - as above
from pagetools import READY, announced, fail, translator  # noqa: E402 - as above
from server import serving, wait_for  # noqa: E402 - as above

LANGUAGES = {"en": "en-US", "de": "de-DE"}


def plain(text):
    """Speech's text with its runs of blanks, no-break spaces too, as one space."""
    return re.sub(r"\s+", " ", text.replace("\u00a0", " ")).strip()


def orca_words(language, text):
    """One of Orca's own messages as Orca speaks it in the language."""
    return gettext.translation("orca", languages=[language], fallback=language == "en").gettext(text)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def main():
    language = "en"
    if sys.argv[1].startswith("--language="):
        language = sys.argv.pop(1).split("=", 1)[1]
    site_dir, server, translations = sys.argv[1:4]
    path = os.path.join(translations, "lotto_%s.ts" % language)
    english = source_texts(path) if language != "en" else []
    tr = translator(translations, language)

    def step(label, keys, what, predicate):
        for name in keys:
            key(name)
        spoken = speech.until(what, predicate)
        print("%-30s %4.1f s  %s" % (label + ":", speech.waited, " | ".join(spoken)))
        return spoken

    with orca_running(language) as (speech, _):
        with serving(site_dir, server) as site, browser("firefox", language=LANGUAGES[language],
                                                        on_display=True) as page:
            page.go(site.address)
            wait_for("the page ready to draw", lambda: page.run(READY))
            # The page given the focus, as a click on it or a typed address
            # gives it: a new window opened from outside may leave it in the
            # address bar, where Orca would take the page's keys for the bar's.
            page.call("browsingContext.activate", context=page.context)
            # Orca tells the page is there: that it has loaded, in its own
            # words, or, where the load ended before Orca looked, the window
            # by the page's title; then where the focus is: Start. Only then
            # is the page's load behind it.
            loaded = plain(orca_words(language, "Finished loading %s.") % page.title).rstrip(".")
            title = plain(page.title)

            def there(t):
                return plain(t) == loaded or plain(t).startswith(title + " ")
            step("open", [], "that the page is there, then Start", lambda s: any(
                t == "Start" or t.startswith("Start ") for t in s[next(
                    (i for i, t in enumerate(s) if there(t)), len(s)):]))

            # Space on Start, three times at least: each draw is announced.
            presses = 0
            while True:
                presses += 1
                spoken = step("Space (press Start)", ["space"], "the announcement",
                              lambda s: any(tr("TForm1", "Ticket 1: %1. Ticket 2: %2.").split("%1")[0] in t for t in s))
                tickets = page.run("return [...document.querySelectorAll('.list')].map("
                                   "l => [...l.querySelectorAll('li')].map(i => i.textContent))")
                said = announced(tr, tickets)
                if not any(plain(t) == plain(said).rstrip(".") for t in spoken):
                    fail("after the press Orca said %r, not %r" % (spoken, said))
                drawn = [int(n) for n in tickets[0] if int(n) > 7]
                if drawn and presses >= 3:
                    break  # and a drawn cell below the first row, for the walk below

            # Start given the focus again, as a Tab back to it would: Orca 51
            # (Debian 14) moves its point of regard to the address bar at that
            # bar's caret event after the page took the focus, and would then
            # take t for the bar's key, not its table navigation's.
            page.run("const start = document.getElementById('Button1'); start.blur(); start.focus();")
            # Table navigation: t to board 1 (Orca reads its first row), then
            # down and along to the lowest drawn cell below the first row.
            target = min(drawn)
            row, column = (target - 1) // 7, (target - 1) % 7
            step("t (next table)", ["t"], "board 1's first row", lambda s: any(t == "1" or t.startswith(
                "1,") for t in s))
            for r in range(row):
                number = 7 * (r + 1) + 1
                spoken = step("Alt+Shift+Down", ["alt+shift+Down"], "row %d" % (r + 2),
                              lambda s, n=number: any(t == str(n) or t.startswith("%d," % n) for t in s))
            for c in range(column):
                number = 7 * row + c + 2
                spoken = step("Alt+Shift+Right", ["alt+shift+Right"], "cell %d" % number,
                              lambda s, n=number: any(t == str(n) or t.startswith("%d," % n) for t in s))
            want = tr("TForm1", "%1, drawn").replace("%1", str(target))
            if not any(plain(t) == want for t in spoken):
                fail("on cell %d Orca said %r, not %r" % (target, spoken, want))

        everything = speech.all()
        if any("XX" in t for t in everything):
            fail("Orca said the mark: %r" % [t for t in everything if "XX" in t])
        heard = [t for t in everything if any(pattern.search(t) for pattern in english)]
        if heard:
            fail("Orca said the page's English texts: %r" % heard)
    print("PASS: Orca spoke the page (%s)" % language)


if __name__ == "__main__":
    main()
