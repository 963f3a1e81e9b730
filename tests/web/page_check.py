#!/usr/bin/python3
"""End to end in a browser engine (ENGINE: chromium, firefox or webkit): the
static site served by nginx with the project's settings (SERVER) on
127.0.0.1, and used as a visitor does, on a desktop's screen and on two
phones'. On each: the caption is the page's title, Start holds the focus as
the page opens and the boards and lists are empty; Space, Return, a click
and (on a phone) a tap each draw, and then each board shows "XX" on exactly
its list's numbers, each list seven ascending numbers of 1..49, and Ctrl+C
puts both tickets on the clipboard. Nothing scrolls sideways and Start is
wholly on the screen; a wide screen shows every control at its stored
place, a phone's texts are at least 16 px and Start at least 44 by 44. The
page holds the polite announcement of both tickets; axe-core finds no
violation; with the server gone, a reload opens the page, and so does its
address by name (index.html), and a press draws; and a returning visitor's
reload after a new build shows the new page and drops the old build's
cache. A browser without its own base64 decoder draws too, and words of
a catalogue that hold markup's characters are shown as written. The
console shows no error and no Content-Security-Policy violation.
A browser whose languages are several
gets the first that the catalogues in TRANSLATIONS have; a browser without
WebAssembly is told so, and so is a visitor whose browser cannot compile
the module.
In Chromium besides: the accessibility tree names each board and list as
the desktop does, speaks a drawn cell as "12, drawn" and never as its mark;
Chromium finds the page installable.
What an engine cannot do is printed as left out, with the reason.
With --https, every check is made over HTTPS as a real host serves the site
(nginx-site.conf), with a certificate of a throwaway authority that the
browser is told to trust.
Usage: page_check.py ENGINE SITE SERVER LAYOUT TRANSLATIONS [--screenshots DIR] [--https]"""

import base64
import contextlib
import json
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from browser import (DESKTOP, ENGINES, PAGE_SOURCES, PHONES, authority, browser, copy_with_script,  # noqa: E402
                     serving, wait_for, work_folder)

AXE = os.path.join(HERE, "node_modules", "axe-core", "axe.min.js")
NO_WEBASSEMBLY = "This browser cannot run this page: it has no WebAssembly."
UNREACHABLE = "The page could not be loaded. Reload it to try again."
SPACE, RETURN, CONTROL = "\ue00d", "\ue007", "\ue009"

# A traveller's browser: several languages, the first shipped one wins.
PREFERENCES = (("fr-CH, de-DE", "fr"), ("en-GB, de", "en"), ("sv, de", "de"))

# Set before the page's own scripts run where the engine can, else at once:
# the draws the page's form sees, every Content-Security-Policy violation, and
# every error the page meets or writes (for an engine that hands over no console).
WATCH = """
self.pageErrors = [];
addEventListener('error', e => self.pageErrors.push(String(e.message)));
addEventListener('unhandledrejection', e => self.pageErrors.push('unhandled: ' + e.reason));
const consoleError = console.error;
console.error = (...words) => { self.pageErrors.push(words.join(' ')); consoleError.apply(console, words); };
self.cspViolations = [];
document.addEventListener('securitypolicyviolation',
    e => self.cspViolations.push(e.violatedDirective + ' ' + e.blockedURI));
self.draws = 0;
self.copies = 0;
document.addEventListener('copy', () => self.copies++);
self.touches = 0;
addEventListener('touchstart', () => self.touches++, {passive: true});
const watchList = () => { const form = document.querySelector('main');
    if (form) new MutationObserver(() => self.draws++).observe(form, {childList: true, subtree: true}); };
if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', watchList); else watchList();
"""

# What the page shows: each board's cells as seen (a drawn cell's mark, not
# its spoken text), each list's items, and the announcement.
STATE = """
const seen = td => { const mark = td.querySelector('[aria-hidden=true]'); return (mark || td).textContent; };
return {
    boards: [...document.querySelectorAll('.board table')].map(t => [...t.querySelectorAll('td')].map(seen)),
    lists: [...document.querySelectorAll('.list')].map(l => [...l.querySelectorAll('li')].map(i => i.textContent)),
    announcement: document.getElementById('announcement').textContent,
    draws: self.draws,
    touches: self.touches,
};
"""

READY = "return performance.getEntriesByName('ready').length > 0"


# The throwaway authority of a real host's certificate, where the page is
# served over HTTPS (--https), else None: served on http://127.0.0.1.
AUTHORITY = None


@contextlib.contextmanager
def visit(engine, folder, settings, *args):
    """FOLDER served with SETTINGS, and ENGINE's browser to visit it (ARGS
    as browser() takes them): (site, page)."""
    with serving(folder, settings, authority=AUTHORITY) as site, \
            browser(engine, *args, trust=AUTHORITY) as page:
        yield site, page


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def left_out(engine, check, why):
    print("%s: LEFT OUT %s: %s" % (engine, check, why))


def catalogue(path):
    """The finished translations of a catalogue: (context, source) -> text."""
    words = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation.get("type") is None and translation.text:
                words[(context.findtext("name"), message.findtext("source"))] = translation.text
    return words


def translator(translations, code):
    path = os.path.join(translations, "lotto_%s.ts" % code)
    words = catalogue(path) if os.path.exists(path) else {}
    return lambda context, source: words.get((context, source), source)


def check_ticket(where, cells, items):
    numbers = [int(i) for i in items if re.fullmatch(r"[1-9][0-9]?", i)]
    if len(items) != 7 or len(numbers) != 7 or numbers != sorted(set(numbers)) or not 1 <= numbers[0] <= numbers[-1] <= 49:
        fail("%s: the list is not seven ascending numbers of 1..49: %s" % (where, items))
    want = ["XX" if n in numbers else str(n) for n in range(1, 50)]
    if cells != want:
        wrong = [(n, cells[n - 1]) for n in range(1, 50) if cells[n - 1] != want[n - 1]]
        fail("%s: the board does not show its list %s: cell/shown %s" % (where, items, wrong))
    return numbers


def press(page, how, where):
    """Presses Start HOW and waits for the draw; checks both tickets."""
    before = page.run(STATE)["draws"]
    how()
    state = wait_for("a draw after " + where, lambda: (lambda s: s if s["draws"] > before else None)(
        page.run(STATE)), timeout=10)
    tickets = [check_ticket("%s, ticket %d" % (where, i + 1), cells, items)
               for i, (cells, items) in enumerate(zip(state["boards"], state["lists"]))]
    if len(tickets) != 2:
        fail("%s: the page shows %d tickets, not two" % (where, len(tickets)))
    return tickets, state


def copied(page, tickets, where):
    """Ctrl+C with nothing selected: both tickets on the clipboard, a line each."""
    page.chord(CONTROL, "c")
    want = "\n".join(" ".join(map(str, t)) for t in tickets)
    seen = []
    try:
        wait_for("the clipboard", lambda: seen.append(page.clipboard()) or seen[-1] == want, timeout=5)
    except AssertionError:
        fail("%s: Ctrl+C put %r on the clipboard, not the tickets %r" % (where, seen[-1], want))


def copy_now(page):
    """Ctrl+C, once the page has had its copy event."""
    before = page.run("return self.copies")
    page.chord(CONTROL, "c")
    wait_for("the copy event", lambda: page.run("return self.copies") > before, timeout=5)


def kept_before_press(page, where):
    """Ctrl+C before the first press leaves the clipboard as it was."""
    held = "held by another program"
    page.set_clipboard(held)
    wait_for("the held text on the clipboard", lambda: page.clipboard() == held, timeout=5)
    copy_now(page)
    if page.clipboard() != held:
        fail("%s: Ctrl+C before the first press changed the clipboard to %r" % (where, page.clipboard()))


def copied_selection(page, where):
    """Ctrl+C over text a user has selected copies that text, not the tickets."""
    selected = page.run("const item = document.querySelector('.list li');"
                        " getSelection().selectAllChildren(item); return getSelection().toString();")
    copy_now(page)
    seen = []
    try:
        wait_for("the selection on the clipboard", lambda: seen.append(page.clipboard()) or
                 seen[-1].strip() == selected, timeout=5)
    except AssertionError:
        fail("%s: Ctrl+C over the selected %r put %r on the clipboard" % (where, selected, seen[-1]))
    page.run("getSelection().removeAllRanges()")


def accessibility_tree(driver):
    """(role, name, description, properties) of every node a screen reader meets."""
    nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    value = lambda node, key: (node.get(key) or {}).get("value", "")
    return [(value(n, "role"), value(n, "name"), value(n, "description"),
             {p["name"]: p["value"].get("value") for p in n.get("properties", [])})
            for n in nodes if not n.get("ignored")]


def announced(tr, tickets):
    return tr("TForm1", "Ticket 1: %1. Ticket 2: %2.").replace(
        "%1", ", ".join(map(str, tickets[0]))).replace("%2", ", ".join(map(str, tickets[1])))


def check_spoken(page, layout, tr, tickets, state, where):
    said = announced(tr, tickets)
    if state["announcement"] != said:
        fail("%s: the announcement reads %r, not %r" % (where, state["announcement"], said))
    if page.engine != "chromium":
        left_out(where, "the accessibility tree's names and cells", "only Chromium's DevTools protocol reads"
                 " the tree out; in Firefox, Orca hears the page (orca_page.py)")
        return
    heard = accessibility_tree(page.driver)
    roles = {"TStringGrid": "table", "TListBox": "list"}
    for name, data in layout.items():
        if data["class"] in roles:
            want = (roles[data["class"]], tr("TForm1", data["accessibleName"]),
                    tr("TForm1", data["accessibleDescription"]))
            if not any(node[:3] == want for node in heard):
                fail("%s: a screen reader does not hear %s as %s" % (where, name, want))
    if not any(node[:2] == ("button", "Start") for node in heard):
        fail("%s: a screen reader hears no button Start" % where)
    cells = [node[1] for node in heard if node[0] in ("cell", "gridcell")]
    for number in tickets[0] + tickets[1]:
        spoken = tr("TForm1", "%1, drawn").replace("%1", str(number))
        if spoken not in cells:
            fail("%s: no board cell is spoken as %r: cells are %s" % (where, spoken, cells))
    if any("XX" in node[1] for node in heard):
        fail("%s: a screen reader hears the mark: %s" % (where, [n for n in heard if "XX" in n[1]]))
    if not any(node[0] == "generic" and node[3].get("live") == "polite" for node in heard) or \
            not any(node[0] == "StaticText" and node[1] == said for node in heard):
        fail("%s: the polite live region does not hold %r" % (where, said))


def check_layout(page, layout, where):
    look = page.run("""
        const box = e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
        const texts = [...document.querySelectorAll('body *')].filter(e => e.offsetParent !== null &&
            [...e.childNodes].some(n => n.nodeType === 3 && n.textContent.trim()));
        return {
            scroll: document.documentElement.scrollWidth, width: document.documentElement.clientWidth,
            height: document.documentElement.clientHeight,
            form: box(document.querySelector('main')),
            controls: Object.fromEntries([...document.querySelectorAll('main [id]')].map(e => [e.id, box(e)])),
            cell: box(document.querySelector('.board td')),
            boardColour: getComputedStyle(document.querySelector('.board')).backgroundColor,
            smallest: Math.min(...texts.map(e => parseFloat(getComputedStyle(e).fontSize))),
        };""")
    if look["scroll"] > look["width"]:
        fail("%s: the page scrolls sideways: %d px wide on a %d px screen" % (where, look["scroll"], look["width"]))
    x, y, width, height = look["controls"]["Button1"]
    if x < 0 or y < 0 or x + width > look["width"] or y + height > look["height"]:
        fail("%s: Start is not wholly on the screen: %s" % (where, look["controls"]["Button1"]))
    board = next(data for data in layout.values() if data["class"] == "TStringGrid")
    if look["boardColour"] != "rgb(%d, %d, %d)" % tuple(int(board["colours"]["Base"][i:i + 2], 16) for i in (1, 3, 5)):
        fail("%s: the boards are %s, not the stored colour" % (where, look["boardColour"]))
    window = next(iter(layout.values()))
    if look["width"] >= window["geometry"][2]:
        # Each control at its stored place and size inside the window.
        fx, fy = look["form"][:2]
        if [round(v) for v in look["form"][2:]] != window["geometry"][2:]:
            fail("%s: the window is %s, not its stored size" % (where, look["form"][2:]))
        for name, data in list(layout.items())[1:]:
            shown = look["controls"][name]
            shown = [round(shown[0] - fx), round(shown[1] - fy), round(shown[2]), round(shown[3])]
            if shown != data["geometry"]:
                fail("%s: %s is at %s, not at its stored %s" % (where, name, shown, data["geometry"]))
        pitch = [round(v) for v in look["cell"][2:]]
        line = board["numbers"]["GridLineWidth"]
        if pitch != [board["numbers"]["DefaultColWidth"] + line, board["numbers"]["DefaultRowHeight"] + line]:
            fail("%s: a board cell's pitch is %s" % (where, pitch))
    else:
        for name in ("StringGrid1", "StringGrid2", "ListBox1", "ListBox2"):
            bx, _, bw, _ = look["controls"][name]
            if bx < 0 or bx + bw > look["width"]:
                fail("%s: %s does not fit the screen's width: %s" % (where, name, look["controls"][name]))
        if look["smallest"] < 16:
            fail("%s: a text is %s px, smaller than 16 px" % (where, look["smallest"]))
        if look["controls"]["Button1"][2] < 44 or look["controls"]["Button1"][3] < 44:
            fail("%s: Start is smaller than 44 by 44: %s" % (where, look["controls"]["Button1"]))
    print("%s: layout %s on a %d px wide page, Start at %s" % (
        where, "as stored" if look["width"] >= window["geometry"][2] else "stacked", look["width"],
        [round(v) for v in look["controls"]["Button1"]]))


def check_axe(page, where):
    with open(AXE, encoding="utf-8") as script:
        page.run(script.read())
    violations = page.run("return axe.run(document).then(r => r.violations.map(v => [v.id, v.help, v.nodes.length]),"
                          " e => [['error', String(e), 0]]);")
    if violations:
        fail("%s: axe-core finds violations: %s" % (where, violations))


def watch_loaded(page):
    """Watches a page just loaded in an engine that could not watch it from its start."""
    if not page.preload_supported:
        page.run(WATCH)


def open_page(page, address):
    """Opens the page and waits until it can draw; watches it where the
    engine lets a script run before the page's own, else from now on."""
    before = page.preload(WATCH)
    page.allow_clipboard(address)
    page.go(address)
    wait_for("the page ready to draw", lambda: page.run(READY))
    watch_loaded(page)
    # Start takes the focus as the page opens (an engine may give it a frame
    # after the load, before a user could press a key), in a window that has
    # the system's focus, as a user's keys need.
    focused = []
    try:
        wait_for("the focus on Start", lambda: focused.append(page.run(
            "return [document.activeElement.id, document.hasFocus()]")) or focused[-1] == ["Button1", True],
            timeout=5)
    except AssertionError:
        fail("%s: Start does not have the focus as the page opens: focus on %r, the page's window %s"
             % (page.engine, focused[-1][0], "focused" if focused[-1][1] else "not focused"))
    return before


def check_quiet(page, where):
    """No error in the console, no CSP violation, and no request to another origin."""
    foreign = page.run("return performance.getEntriesByType('resource')"
                       ".map(e => e.name).filter(n => new URL(n).origin !== location.origin);")
    if foreign:
        fail("%s: the page asks other origins: %s" % (where, foreign))
    errors = page.errors() + page.run("return self.pageErrors")
    if errors:
        fail("%s: the console shows errors: %s" % (where, errors))
    violations = page.run("return self.cspViolations")
    if violations:
        fail("%s: the Content-Security-Policy was violated: %s" % (where, violations))


def check_screen(engine, site_dir, server, layout, screen, shots):
    where = "%s, %s" % (engine, screen["name"])
    caption = next(iter(layout.values()))["title"]
    tr = lambda context, source: source
    with visit(engine, site_dir, server, screen) as (site, page):
        if not open_page(page, site.address):
            left_out(where, "the console, and watching before the page's scripts",
                     "WebDriver classic runs no script before a page's own, and WebKitWebDriver hands over no"
                     " console: errors, CSP violations and draws are watched from the page's load on")
        title = page.title.replace("\u00a0", " ")
        if title != caption:
            fail("%s: the page's title is %r, not the caption %r" % (where, title, caption))
        state = page.run(STATE)
        if any(cell for board in state["boards"] for cell in board) or any(state["lists"]):
            fail("%s: the boards and lists are not empty before the first press" % where)
        kept_before_press(page, where)

        tickets, state = press(page, lambda: page.keys(SPACE), where + ", Space at open")
        print("%s: Space at open drew %s" % (where, tickets))
        copied(page, tickets, where)
        copied_selection(page, where)
        check_layout(page, layout, where)
        check_spoken(page, layout, tr, tickets, state, where)
        if shots:
            page.screenshot(os.path.join(shots, "web-%s-%dx%d.png" % (engine, screen["width"], screen["height"])))

        tickets, _ = press(page, lambda: page.keys(RETURN), where + ", Return")
        tickets, _ = press(page, lambda: page.click(*page.centre("Button1")), where + ", click")
        if "scale" in screen:
            touches = page.run(STATE)["touches"]
            tickets, state = press(page, lambda: page.tap(*page.centre("Button1")), where + ", tap")
            if page.emulates_phone and state["touches"] <= touches:
                fail("%s: the tap came without a touch event" % where)
            if not page.emulates_phone:
                left_out(where, "touch and the pixel ratio", "the engine's driver emulates neither: the tap"
                         " comes as a mouse click, at a pixel ratio of 1")
        copied(page, tickets, where + " after more presses")
        check_axe(page, where)
        print("%s: Return, a click%s drew; Ctrl+C copied; axe-core: no violations"
              % (where, " and a tap" if "scale" in screen else ""))

        # With the service worker in charge, kept for offline use.
        wait_for("the service worker in charge", lambda: page.run(
            "return navigator.serviceWorker.controller !== null"), timeout=20)
        if engine == "chromium":
            errors = page.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
            if errors:
                fail("%s: Chromium finds the page not installable: %s" % (where, errors))
            print("%s: installable" % where)
        else:
            left_out(where, "installability", "only Chromium tells whether a page can be installed")
        check_quiet(page, where)
        site.stop()
        page.reload()
        wait_for("the page ready offline", lambda: page.run(READY), timeout=10)
        watch_loaded(page)
        tickets, _ = press(page, lambda: page.click(*page.centre("Button1")), where + ", offline")
        check_quiet(page, where + " offline")
        print("%s: offline, a reload opened the page and a press drew %s" % (where, tickets))
        # By name too: the worker keeps the page once, under its address.
        page.go(site.address + "index.html")
        wait_for("the page by name ready offline", lambda: page.run(READY), timeout=10)
        watch_loaded(page)
        tickets, _ = press(page, lambda: page.click(*page.centre("Button1")), where + ", offline, by name")
        check_quiet(page, where + " offline, by name")
        print("%s: offline, index.html opened the page and a press drew %s" % (where, tickets))


def new_build(site_dir, work):
    """A copy of the site as a new build makes it: the page changed, and the
    worker, its cache name and the compressed copies made again by the
    build's own tools. Returns its folder."""
    folder = os.path.join(work, "new")
    shutil.copytree(site_dir, folder)
    index = os.path.join(folder, "index.html")
    with open(index, encoding="utf-8") as page:
        text = page.read()
    with open(index, "w", encoding="utf-8") as page:
        page.write(text.replace("</head>", '<meta name="build" content="new">\n</head>'))
    with open(os.path.join(site_dir, "..", "site-files.json"), encoding="utf-8") as listed:
        files = [os.path.join(folder, name) for name in json.load(listed) if name != "./"]
    python = sys.executable
    subprocess.run([python, os.path.join(PAGE_SOURCES, "make_worker.py"), os.path.join(PAGE_SOURCES, "sw.js.in"),
                    folder, os.path.join(work, "new-files.json")] + files, check=True)
    subprocess.run([python, os.path.join(PAGE_SOURCES, "compress_site.py"), shutil.which("brotli"),
                    index, os.path.join(folder, "sw.js")], check=True)
    return folder


def check_update(engine, site_dir, server):
    """A returning visitor, whose browser keeps the last build, meets a new one."""
    where = "%s, a returning visitor" % engine
    caches = "return caches.keys()"
    with work_folder() as work, visit(engine, site_dir, server) as (site, page):
        open_page(page, site.address)
        wait_for("the service worker in charge", lambda: page.run(
            "return navigator.serviceWorker.controller !== null"), timeout=20)
        old = page.run(caches)
        site.serve(new_build(site_dir, work))
        page.reload()
        seen = []
        try:
            wait_for("the new build's cache alone", lambda: seen.append(page.run(caches)) or (
                len(seen[-1]) == 1 and seen[-1] != old), timeout=20)
        except AssertionError:
            fail("%s: the browser keeps the caches %s, not a new build's alone (the old one: %s)"
                 % (where, seen[-1], old))
        new = seen[-1]
        page.reload()
        wait_for("the page ready", lambda: page.run(READY), timeout=10)
        if not page.run("return document.querySelector('meta[name=build]') !== null"):
            fail("%s: after the new build took over, a reload still shows the old page" % where)
        watch_loaded(page)
        press(page, lambda: page.click(*page.centre("Button1")), where)
        print("%s: the cache %s replaced by %s; a reload shows the new page, which draws" % (where, old, new))


def check_own_decoder(engine, site_dir, server):
    """A browser without its own base64 decoder, as older ones are, reads the
    page's module with the page's decoder, and a press draws."""
    where = "%s, without Uint8Array.fromBase64" % engine
    with work_folder() as work:
        folder, settings = copy_with_script(site_dir, server, work, "delete Uint8Array.fromBase64;",
                                            '<script id="press-module"')
        with visit(engine, folder, settings) as (site, page):
            open_page(page, site.address)
            if page.run("return 'fromBase64' in Uint8Array"):
                fail("%s: the browser's decoder is still there" % where)
            tickets, _ = press(page, lambda: page.keys(SPACE), where)
            check_quiet(page, where)
    print("%s: the page decoded its module itself, and a press drew %s" % (where, tickets))


def check_words_as_text(engine, site_dir, server):
    """A catalogue's words that hold markup's characters are shown and
    spoken as they are written."""
    where = "%s, a word with markup's characters" % engine
    word = "%1 <b>gezogen</b> & &amp; so"
    with work_folder() as work:
        folder, settings = copy_with_script(
            site_dir, server, work, "self.pageWords.de.TForm1['%%1, drawn'] = %s;" % json.dumps(word),
            "<script>\n// The page's script")
        with visit(engine, folder, settings, DESKTOP, "de-DE") as (site, page):
            open_page(page, site.address)
            tickets, _ = press(page, lambda: page.keys(SPACE), where)
            spoken = page.run("return [...document.querySelectorAll('.board .unseen')].map(s => s.textContent)")
    want = [word.replace("%1", str(n)) for ticket in tickets for n in ticket]
    if spoken != want:
        fail("%s: the drawn cells say %s, not %s" % (where, spoken, want))
    print("%s: the drawn cells say %r" % (where, spoken[0]))


def check_language(engine, site_dir, server, layout, translations):
    """The page in the first shipped language of a browser's several, and
    what a browser without WebAssembly or without the module is told."""
    for preferences, code in PREFERENCES:
        if engine == "webkit":
            # WebKit tells a page one language, the system's: the first.
            first = preferences.split(",")[0]
            code = first.split("-")[0] if os.path.exists(
                os.path.join(translations, "lotto_%s.ts" % first.split("-")[0])) else "en"
            left_out("%s, languages %s" % (engine, preferences), "several languages",
                     "WebKit tells a page one language, the locale's: %s alone, so %s" % (first, code))
            preferences = first
        tr = translator(translations, code)
        where = "%s, languages %s" % (engine, preferences)
        with visit(engine, site_dir, server, DESKTOP, preferences) as (site, page):
            open_page(page, site.address)
            if page.run("return document.documentElement.lang") != code:
                fail("%s: the page is not marked as %s but %r" % (where, code, page.run(
                    "return document.documentElement.lang")))
            tickets, state = press(page, lambda: page.keys(SPACE), where)
            check_spoken(page, layout, tr, tickets, state, where)
            check_quiet(page, where)
            print("%s: the page speaks %s: %r" % (where, code, state["announcement"]))
    for language in ("en-US", "de-DE"):
        want = translator(translations, language.split("-")[0])("WebPage", NO_WEBASSEMBLY)
        said = page_word(engine, site_dir, server, language, False)
        if said != want:
            fail("%s: without WebAssembly a %s browser is told %r, not %r" % (engine, language, said, want))
        print("%s: without WebAssembly, %s: %r" % (engine, language, said))
    # A module the browser cannot compile (cut short, as a broken download
    # or an engine that lacks what it uses): the page says so, and how to try again.
    with work_folder() as work:
        folder = broken_module_copy(site_dir, work)
        said = page_word(engine, folder, server, "en-US", True)
    if said != UNREACHABLE:
        fail("%s: with a module cut short the page says %r, not %r" % (engine, said, UNREACHABLE))
    print("%s: a module cut short: %r" % (engine, said))


def broken_module_copy(site_dir, work):
    """A copy of the site whose page carries its module cut to half, with its
    compressed copies made again by the build's own tool."""
    folder = os.path.join(work, "site")
    shutil.copytree(site_dir, folder)
    index = os.path.join(folder, "index.html")
    with open(index, encoding="utf-8") as page:
        text = page.read()
    found = re.search(r'(<script id="press-module"[^>]*>)([^<]*)</script>', text)
    if not found:
        fail("the page carries no module")
    module = base64.b64decode(found.group(2))
    cut = base64.b64encode(module[:len(module) // 2]).decode()
    with open(index, "w", encoding="utf-8") as page:
        page.write(text[:found.start(2)] + cut + text[found.end(2):])
    subprocess.run([sys.executable, os.path.join(PAGE_SOURCES, "compress_site.py"), shutil.which("brotli"), index],
                   check=True)
    return folder


def page_word(engine, site_dir, server, language, webassembly):
    """What the page tells a visitor in place of the program."""
    with visit(engine, site_dir, server, DESKTOP, language, webassembly) as (site, page):
        page.go(site.address)
        return wait_for("the page's word", lambda: page.run(
            "const m = document.getElementById('message'); return m.hidden ? null : m.textContent;"))


def main():
    global AUTHORITY
    engine, site_dir, server, layout_path, translations = sys.argv[1:6]
    shots = sys.argv[7] if len(sys.argv) > 7 and sys.argv[6] == "--screenshots" else None
    if "--https" in sys.argv[6:]:
        with authority() as AUTHORITY:
            run(engine, site_dir, server, layout_path, translations, shots)
    else:
        run(engine, site_dir, server, layout_path, translations, shots)


def run(engine, site_dir, server, layout_path, translations, shots):
    if engine not in ENGINES:
        fail("no engine %r: one of %s" % (engine, ", ".join(ENGINES)))
    if not os.path.exists(AXE):
        fail("axe-core is not installed: npm ci --prefix %s" % HERE)
    with open(layout_path, encoding="utf-8") as data:
        layout = json.load(data)
    for screen in (DESKTOP,) + PHONES:
        check_screen(engine, site_dir, server, layout, screen, shots)
    check_update(engine, site_dir, server)
    check_own_decoder(engine, site_dir, server)
    check_words_as_text(engine, site_dir, server)
    check_language(engine, site_dir, server, layout, translations)
    print("PASS")


if __name__ == "__main__":
    main()
