"""End to end in a browser engine (--engine: chromium, firefox or webkit):
the static site served by nginx with the project's settings on 127.0.0.1
(or with --https as a real host serves it, with a throwaway authority's
certificate that the browser trusts), and used as a visitor does, on a
desktop's screen and on two phones', one check a test.

On each screen: the caption is the page's title, Start holds the focus as
the page opens and the boards and lists are empty, and stay so once the
page has rehearsed a press unseen while idle; a click (and on a phone a
tap) on a board, a list or the page around them draws nothing; Ctrl+C
before the first press leaves the clipboard as it was; Space, Return, a
click and (on a phone) a tap on Start each draw, and then each board
shows "XX" on exactly its list's numbers, each list seven ascending
numbers of 1..49; Ctrl+C puts both tickets on the clipboard, or the text a
visitor has selected. Nothing
scrolls sideways and Start is wholly on the screen; a wide screen shows
every control at its stored place, a phone's texts are at least 16 px and
Start at least 44 by 44. The page holds the polite announcement of both
tickets; axe-core finds no violation; the console shows no error and no
Content-Security-Policy violation; with the server gone, a reload opens the
page, and so does its address by name (index.html), and a press draws.

Besides: the idle page rehearses a press three times, in the module; the
thousandth press of a visit draws as its first; presses whose clocks
differ by less than a millisecond draw apart; after a press or a start of
the module that failed, the next press draws and the message goes; a
browser that refuses the service worker meets no error. After a horde of
gremlins.js's random events from a fixed seed, the page has met no error,
each board still matches its list and Space on Start draws; a returning
visitor's reload after a new build shows the new page and drops the old
build's cache; the module's bytes, as the page writes them, come through
each engine's HTML parser whole; words of a catalogue that hold markup's characters are shown as
written; a browser whose languages are several gets the first that the
catalogues have; a browser without WebAssembly is told so, and so is a
visitor whose browser cannot compile the module, at a press too, with no
error left unhandled; a press made while the module compiles in the
background is drawn before any rehearsal. On a phone's slow link (one held at
the test's pace), a click, Space or two clicks at the first paint, before the
module's bytes have come, give one draw once they have. In Chromium: the
accessibility tree names each board and list as the desktop does, speaks a
drawn cell as "12, drawn" and never as its mark; the page is installable.

What an engine cannot do is skipped there, with the reason (engines.CANNOT).
Run by pytest: pytest-3 page_check.py --engine=ENGINE --site=SITE
    --server=SERVER --layout=LAYOUT --translations=TRANSLATIONS [--https]"""

import contextlib
import json
import os
import re

import pytest
from browser import browser
from engines import DESKTOP, PHONES, cannot, is_phone
from pagetools import READY, announced, edited_site, translator, with_script
import make_page  # from ui/web, on the path pagetools makes
from server import Drip, authority, serving, wait_for, work_folder

HERE = os.path.dirname(os.path.abspath(__file__))

AXE = os.path.join(HERE, "node_modules", "axe-core", "axe.min.js")
GREMLINS = os.path.join(HERE, "node_modules", "gremlins.js", "dist", "gremlins.min.js")
# The monkey's seed and its number of random events: a failure replays.
GREMLINS_SEED, GREMLINS_EVENTS = 1, 1000
NO_WEBASSEMBLY = "This browser cannot run this page: it has no WebAssembly."
# What the page tells a visitor in place of the program, or null.
MESSAGE = "const m = document.getElementById('message'); return m.hidden ? null : m.textContent;"
UNREACHABLE = "The page could not be loaded. Reload it to try again."
SPACE, RETURN, CONTROL = "\ue00d", "\ue007", "\ue009"

# A traveller's browser: several languages, the first shipped one wins; and
# a browser that tells one language alone.
SEVERAL = (("fr-CH, de-DE", "fr"), ("en-GB, de", "en"), ("sv, de", "de"))
ONE = (("fr-CH", "fr"), ("en-GB", "en"), ("sv", "en"), ("de-DE", "de"))

# Set before the page's own scripts run where the engine can, else at once:
# the draws and copies the page's form sees, every Content-Security-Policy
# violation, and every error the page meets or writes.
WATCH = """
self.watchedBeforePage = !('pageWords' in self);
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

# Counts each draw from now on: the first list put in place anew.
LIST_WATCH = """
self.listDraws = 0;
new MutationObserver(changes => { for (const c of changes) for (const n of c.addedNodes)
    if (n.id === 'ListBox1') self.listDraws++; }).observe(document.querySelector('main'), {childList: true});
"""

# Where a visitor may click that is not Start: each board's and list's
# middle, a corner of the window that no control covers, and the page below
# or beside the window where the screen shows any. OFF_START names them;
# OFF_START_POINT scrolls one into view and gives its point, or null.
OFF_START = ["StringGrid1", "ListBox1", "StringGrid2", "ListBox2", "the window around the controls",
             "the page around the window"]
OFF_START_POINT = """
const [name] = arguments;
const control = document.getElementById(name);
if (control) {
    control.scrollIntoView({block: 'center', inline: 'center'});
    const r = control.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
}
const window = document.querySelector('main');
window.scrollIntoView({block: 'end', inline: 'end'});
const w = window.getBoundingClientRect();
// (A point well inside the screen: a phone's driver refuses its edges.)
const inside = ([x, y]) => x >= 10 && y >= 10 && x <= innerWidth - 10 && y <= innerHeight - 10;
if (name === 'the window around the controls') {
    const bare = ([x, y]) => { const e = document.elementFromPoint(x, y); return e && !e.closest('main [id]'); };
    return [[w.right - 10, w.bottom - 10], [w.left + 10, w.bottom - 10]].find((p) => inside(p) && bare(p)) || null;
}
return [[w.left + 10, w.bottom + 10], [w.right + 10, w.bottom - 10]].find(inside) || null;
"""

# The page's marks: its idle work done, and a rehearsal run in it.
IDLE = "return performance.getEntriesByName('idle').length > 0"
REHEARSED = "return performance.getEntriesByName('rehearsed').length > 0"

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


@pytest.fixture(scope="session")
def engine(pytestconfig):
    name = pytestconfig.getoption("engine")
    if not name:
        raise pytest.UsageError("the page's test needs --engine")
    return name


@pytest.fixture(scope="session")
def trusted(pytestconfig):
    """The throwaway authority of a real host's certificate with --https, else None."""
    if not pytestconfig.getoption("https"):
        yield None
        return
    with authority() as made:
        yield made


@pytest.fixture(scope="session", autouse=True)
def npm_tools_installed():
    for tool in (AXE, GREMLINS):
        assert os.path.exists(tool), "%s is not installed: npm ci --prefix %s" % (tool, HERE)


def skip_where_cannot(engine, check):
    why = cannot(engine, check)
    if why:
        pytest.skip("%s: %s" % (check, why))


@contextlib.contextmanager
def visit(engine, trusted, folder, settings, *args):
    """FOLDER served with SETTINGS, and ENGINE's browser to visit it (ARGS
    as browser() takes them): (site, page)."""
    with serving(folder, settings, authority=trusted) as site, browser(engine, *args, trust=trusted) as page:
        yield site, page


def open_page(page, address):
    """Opens the page and waits until it can draw; watches it where the
    engine lets a script run before the page's own, else from now on."""
    page.preload(WATCH)
    page.allow_clipboard(address)
    page.go(address)
    wait_for("the page ready to draw", lambda: page.poll(READY), timeout=90)
    watch_loaded(page)


def watch_loaded(page):
    """Watches a page just loaded in an engine that could not watch it from its start."""
    if cannot(page.engine, "watch from start"):
        page.run(WATCH)


def ticket_faults(cells, items):
    """What is wrong with one ticket as shown: a list, or none."""
    numbers = [int(i) for i in items if re.fullmatch(r"[1-9][0-9]?", i)]
    if len(items) != 7 or len(numbers) != 7 or numbers != sorted(set(numbers)) or \
            not 1 <= numbers[0] <= numbers[-1] <= 49:
        return ["the list is not seven ascending numbers of 1..49: %s" % items]
    want = ["XX" if n in numbers else str(n) for n in range(1, 50)]
    wrong = [(n, cells[n - 1]) for n in range(1, 50) if cells[n - 1] != want[n - 1]]
    return ["the board does not show its list %s: cell/shown %s" % (items, wrong)] if wrong else []


def press(page, how):
    """Presses Start HOW and waits for the draw; both tickets' numbers, and what the page shows."""
    before = page.run(STATE)["draws"]
    how()
    state = wait_for("a draw", lambda: (lambda s: s if s["draws"] > before else None)(page.run(STATE)),
                     timeout=10)
    assert len(state["boards"]) == len(state["lists"]) == 2, "the page shows %d tickets, not two" % len(state["lists"])
    faults = ["ticket %d: %s" % (i + 1, f) for i, (cells, items) in enumerate(zip(state["boards"], state["lists"]))
              for f in ticket_faults(cells, items)]
    assert not faults, "; ".join(faults)
    return [[int(n) for n in items] for items in state["lists"]], state


def copy_now(page):
    """Ctrl+C, once the page has had its copy event."""
    before = page.run("return self.copies")
    page.chord(CONTROL, "c")
    wait_for("the copy event", lambda: page.run("return self.copies") > before, timeout=5)


def settles(what, read, good, report, timeout):
    """Reads until GOOD(what READ returns); where it never is within
    TIMEOUT seconds, fails with REPORT(the last value read)."""
    seen = []
    try:
        wait_for(what, lambda: seen.append(read()) or good(seen[-1]), timeout=timeout)
    except AssertionError:
        raise AssertionError(report(seen[-1])) from None
    return seen[-1]


def clipboard_becomes(page, want):
    settles("the clipboard", page.clipboard, lambda got: got == want,
            lambda got: "the clipboard holds %r, not %r" % (got, want), timeout=5)


def tickets_text(tickets):
    """Both tickets as Ctrl+C copies them: a line each, spaces between the numbers."""
    return "\n".join(" ".join(map(str, ticket)) for ticket in tickets)


def nothing_shown(state):
    """Whether the page, as STATE read it, shows no number and no mark."""
    return not any(cell for board in state["boards"] for cell in board) and not any(state["lists"])


def accessibility_tree(driver):
    """(role, name, description, properties) of every node a screen reader meets."""
    nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]

    def value(node, key):
        return (node.get(key) or {}).get("value", "")
    return [(value(n, "role"), value(n, "name"), value(n, "description"),
             {p["name"]: p["value"].get("value") for p in n.get("properties", [])})
            for n in nodes if not n.get("ignored")]


def spoken_faults(page, layout, tr, tickets):
    """What a screen reader would hear wrong in Chromium's accessibility tree: a list."""
    heard = accessibility_tree(page.driver)
    roles = {"TStringGrid": "table", "TListBox": "list"}
    faults = []
    for name, data in layout.items():
        if data["class"] in roles:
            want = (roles[data["class"]], tr("TForm1", data["accessibleName"]),
                    tr("TForm1", data["accessibleDescription"]))
            if not any(node[:3] == want for node in heard):
                faults.append("%s is not heard as %s" % (name, want))
    if not any(node[:2] == ("button", "Start") for node in heard):
        faults.append("no button Start is heard")
    cells = [node[1] for node in heard if node[0] in ("cell", "gridcell")]
    faults += ["no board cell is spoken as %r" % tr("TForm1", "%1, drawn").replace("%1", str(n))
               for n in tickets[0] + tickets[1] if tr("TForm1", "%1, drawn").replace("%1", str(n)) not in cells]
    faults += ["the mark is heard: %s" % (n,) for n in heard if "XX" in n[1]]
    said = announced(tr, tickets)
    if not any(node[0] == "generic" and node[3].get("live") == "polite" for node in heard) or \
            not any(node[0] == "StaticText" and node[1] == said for node in heard):
        faults.append("the polite live region does not hold %r" % said)
    return faults


def quiet_faults(page, engine):
    """Errors, CSP violations and requests to other origins the page met: a list."""
    faults = []
    foreign = page.run("return performance.getEntriesByType('resource')"
                       ".map(e => e.name).filter(n => new URL(n).origin !== location.origin);")
    if foreign:
        faults.append("the page asks other origins: %s" % foreign)
    errors = page.run("return self.pageErrors") + ([] if cannot(engine, "console") else page.errors())
    if errors:
        faults.append("errors: %s" % errors)
    violations = page.run("return self.cspViolations")
    if violations:
        faults.append("the Content-Security-Policy was violated: %s" % violations)
    return faults


LOOK = """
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
    };"""


def layout_look(page):
    """Where the page shows its window and controls, in CSS pixels, and how."""
    return page.run(LOOK)


def stored_window(layout):
    return next(iter(layout.values()))


def stored_board(layout):
    return next(data for data in layout.values() if data["class"] == "TStringGrid")


def wide_look(page, layout):
    """The look on a screen as wide as the stored window, where the page shows
    it as stored; elsewhere the check is skipped."""
    look = layout_look(page)
    if look["width"] < stored_window(layout)["geometry"][2]:
        pytest.skip("a screen narrower than the stored window: the page reflows there")
    return look


def narrow_look(page, layout):
    """The look on a screen narrower than the stored window, where the page
    reflows; elsewhere the check is skipped."""
    look = layout_look(page)
    if look["width"] >= stored_window(layout)["geometry"][2]:
        pytest.skip("a screen as wide as the stored window: the page shows it as stored")
    return look


class Visit:
    """One screen's visit, shared by its checks in order: the site, the
    page, and the tickets of the last press."""

    def __init__(self, site, page, screen):
        self.site, self.page, self.screen = site, page, screen
        self.tickets = None

    def press(self, how):
        self.tickets, state = press(self.page, how)
        return self.tickets, state

    def drawn(self):
        """The tickets on show, pressing Start first if nothing is drawn yet."""
        if self.tickets is None:
            self.press(lambda: self.page.click(*self.page.centre("Button1")))
        return self.tickets


SCREENS = dict(params=(DESKTOP,) + PHONES, ids=lambda screen: screen["name"].replace(" ", "-"))


def _screen_visit(request, engine, trusted, site_dir, settings):
    with visit(engine, trusted, site_dir, settings, request.param) as (site, page):
        open_page(page, site.address)
        yield Visit(site, page, request.param)


# A visit the screen's checks share, a speed-up alone: each check presses
# for what it needs, and none leaves the visit unable to go on.
on_screen = pytest.fixture(scope="class", **SCREENS)(_screen_visit)
# A visit of one check's own: the page as it opens, or one whose site it stops.
new_visit = pytest.fixture(**SCREENS)(_screen_visit)


def wait_for_worker(page):
    """Waits until the service worker is in charge of PAGE."""
    wait_for("the service worker in charge", lambda: page.run(
        "return navigator.serviceWorker.controller !== null"), timeout=20)


class TestScreen:
    """The page on a desktop's screen and on phones': what a check of the page as it opens
    meets on a visit of its own; the rest share a visit, each pressing for what it needs."""

    def test_watched_from_before_the_page_scripts(self, on_screen, engine):
        skip_where_cannot(engine, "watch from start")
        # The page's first script names its words: the watch came before it.
        assert on_screen.page.run("return self.watchedBeforePage") is True

    def test_title_is_the_caption(self, on_screen, layout):
        caption = stored_window(layout)["title"]
        assert on_screen.page.title.replace("\u00a0", " ") == caption

    def test_start_has_the_focus_at_open(self, new_visit):
        # An engine may give it a frame after the load, before a user could
        # press a key, in a window that has the system's focus.
        settles("the focus on Start",
                lambda: new_visit.page.run("return [document.activeElement.id, document.hasFocus()]"),
                lambda focus: focus == ["Button1", True],
                lambda focus: "focus on %r, the page's window %s"
                % (focus[0], "focused" if focus[1] else "not focused"), timeout=5)

    def test_boards_and_lists_empty_before_the_first_press(self, new_visit):
        state = new_visit.page.run(STATE)
        assert nothing_shown(state), "the page shows: %s" % state

    def test_rehearsed_press_leaves_the_page_as_it_was(self, new_visit):
        # The page rehearses a press unseen once it is idle: nothing shows it.
        wait_for("the rehearsal", lambda: new_visit.page.run(REHEARSED), timeout=10)
        state = new_visit.page.run(STATE)
        assert (state["draws"], state["announcement"]) == (0, ""), "the page changed: %s" % state
        assert nothing_shown(state), "the page shows: %s" % state

    def test_a_click_off_start_draws_nothing(self, new_visit):
        # Only Start draws: a click (and on a phone a tap) on a board, a
        # list, the window around them or the page around the window leaves
        # the page as it was; then Start draws.
        page = new_visit.page
        wait_for("the idle work done", lambda: page.run(IDLE), timeout=10)
        page.run(LIST_WATCH)
        pointers = (("click", page.click),) + ((("tap", page.tap),) if is_phone(new_visit.screen) else ())
        faults = []
        for where in OFF_START:
            for how, pointer in pointers:
                point = page.run(OFF_START_POINT, where)
                if point is None:
                    continue  # the screen shows none of it
                x, y = point
                pointer(x, y)
                drawn = page.run("const drawn = self.listDraws; self.listDraws = 0; return drawn;")
                if drawn:
                    faults.append("a %s on %s at (%d, %d) drew" % (how, where, x, y))
        state = page.run(STATE)
        if not nothing_shown(state):
            faults.append("the page shows: %s" % state)
        page.run("document.getElementById('Button1').scrollIntoView({block: 'center'})")
        try:
            new_visit.press(lambda: page.click(*page.centre("Button1")))
        except AssertionError as error:
            faults.append("Start, after them: %s" % error)
        assert not faults, "; ".join(faults)

    def test_ctrl_c_before_the_first_press_keeps_the_clipboard(self, new_visit):
        held = "held by another program"
        new_visit.page.set_clipboard(held)
        wait_for("the held text on the clipboard", lambda: new_visit.page.clipboard() == held, timeout=5)
        copy_now(new_visit.page)
        assert new_visit.page.clipboard() == held

    def test_space_at_open_draws(self, new_visit):
        new_visit.press(lambda: new_visit.page.keys(SPACE))

    def test_ctrl_c_copies_both_tickets(self, on_screen):
        tickets = on_screen.drawn()
        copy_now(on_screen.page)
        clipboard_becomes(on_screen.page, tickets_text(tickets))

    def test_ctrl_c_copies_a_selection(self, on_screen):
        on_screen.drawn()
        page = on_screen.page
        selected = page.run("const item = document.querySelector('.list li');"
                            " getSelection().selectAllChildren(item); return getSelection().toString();")
        try:
            copy_now(page)
            settles("the selection on the clipboard", page.clipboard, lambda got: got.strip() == selected,
                    lambda got: "Ctrl+C over the selected %r put %r on the clipboard" % (selected, got), timeout=5)
        finally:
            page.run("getSelection().removeAllRanges()")

    def test_announcement_holds_both_tickets(self, on_screen):
        tickets = on_screen.drawn()
        assert on_screen.page.run(STATE)["announcement"] == announced(lambda context, source: source, tickets)

    def test_screen_reader_hears_names_and_drawn_cells(self, on_screen, engine, layout):
        skip_where_cannot(engine, "accessibility tree")
        faults = spoken_faults(on_screen.page, layout, lambda context, source: source, on_screen.drawn())
        assert not faults, "; ".join(faults)

    def test_no_sideways_scroll(self, on_screen):
        look = layout_look(on_screen.page)
        assert look["scroll"] <= look["width"], \
            "the page scrolls sideways: %d px wide on a %d px screen" % (look["scroll"], look["width"])

    def test_start_wholly_on_the_screen(self, on_screen):
        look = layout_look(on_screen.page)
        x, y, width, height = look["controls"]["Button1"]
        assert x >= 0 and y >= 0 and x + width <= look["width"] and y + height <= look["height"], \
            "Start is not wholly on the screen: %s" % look["controls"]["Button1"]

    def test_boards_in_the_stored_colour(self, on_screen, layout):
        stored = "rgb(%d, %d, %d)" % tuple(int(stored_board(layout)["colours"]["Base"][i:i + 2], 16) for i in (1, 3, 5))
        assert layout_look(on_screen.page)["boardColour"] == stored

    def test_window_at_its_stored_size(self, on_screen, layout):
        look = wide_look(on_screen.page, layout)
        assert [round(v) for v in look["form"][2:]] == stored_window(layout)["geometry"][2:]

    def test_controls_at_their_stored_places(self, on_screen, layout):
        look = wide_look(on_screen.page, layout)
        fx, fy = look["form"][:2]
        faults = []
        for name, data in list(layout.items())[1:]:
            shown = look["controls"][name]
            shown = [round(shown[0] - fx), round(shown[1] - fy), round(shown[2]), round(shown[3])]
            if shown != data["geometry"]:
                faults.append("%s is at %s, not at its stored %s" % (name, shown, data["geometry"]))
        assert not faults, "; ".join(faults)

    def test_board_cells_at_their_stored_pitch(self, on_screen, layout):
        look = wide_look(on_screen.page, layout)
        board = stored_board(layout)
        line = board["numbers"]["GridLineWidth"]
        assert [round(v) for v in look["cell"][2:]] == [board["numbers"]["DefaultColWidth"] + line,
                                                        board["numbers"]["DefaultRowHeight"] + line]

    def test_boards_and_lists_fit_a_narrow_screen(self, on_screen, layout):
        look = narrow_look(on_screen.page, layout)
        faults = ["%s does not fit the screen's width: %s" % (name, look["controls"][name])
                  for name in ("StringGrid1", "StringGrid2", "ListBox1", "ListBox2")
                  if look["controls"][name][0] < 0 or sum(look["controls"][name][0:3:2]) > look["width"]]
        assert not faults, "; ".join(faults)

    def test_texts_of_16_px_at_least_on_a_narrow_screen(self, on_screen, layout):
        assert narrow_look(on_screen.page, layout)["smallest"] >= 16

    def test_start_of_44_by_44_at_least_on_a_narrow_screen(self, on_screen, layout):
        start = narrow_look(on_screen.page, layout)["controls"]["Button1"]
        assert start[2] >= 44 and start[3] >= 44, "Start is smaller than 44 by 44: %s" % start

    def test_return_draws(self, on_screen):
        on_screen.press(lambda: on_screen.page.keys(RETURN))

    def test_click_draws(self, on_screen):
        on_screen.press(lambda: on_screen.page.click(*on_screen.page.centre("Button1")))

    @pytest.mark.phones
    def test_tap_draws(self, on_screen):
        on_screen.press(lambda: on_screen.page.tap(*on_screen.page.centre("Button1")))

    @pytest.mark.phones
    def test_tap_comes_with_a_touch_event(self, on_screen, engine):
        skip_where_cannot(engine, "touch")
        touches = on_screen.page.run(STATE)["touches"]
        _, state = on_screen.press(lambda: on_screen.page.tap(*on_screen.page.centre("Button1")))
        assert state["touches"] > touches, "the tap came without a touch event"

    def test_ctrl_c_copies_the_last_press(self, on_screen):
        tickets = on_screen.press(lambda: on_screen.page.keys(SPACE))[0]
        copy_now(on_screen.page)
        clipboard_becomes(on_screen.page, tickets_text(tickets))

    def test_axe_finds_no_violation(self, on_screen):
        with open(AXE, encoding="utf-8") as script:
            on_screen.page.run(script.read())
        violations = on_screen.page.run(
            "return axe.run(document).then(r => r.violations.map(v => [v.id, v.help, v.nodes.length]),"
            " e => [['error', String(e), 0]]);")
        assert not violations

    def test_service_worker_in_charge(self, on_screen):
        wait_for_worker(on_screen.page)

    def test_installable(self, on_screen, engine):
        skip_where_cannot(engine, "installable")
        errors = on_screen.page.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
        assert not errors

    def test_console_shows_no_error(self, on_screen, engine):
        skip_where_cannot(engine, "console")
        assert not on_screen.page.errors()

    def test_quiet(self, on_screen, engine):
        faults = quiet_faults(on_screen.page, engine)
        assert not faults, "; ".join(faults)

    def test_offline_a_reload_opens_the_page_and_draws(self, new_visit, engine):
        wait_for_worker(new_visit.page)
        new_visit.site.stop()
        new_visit.page.reload()
        wait_for("the page ready offline", lambda: new_visit.page.run(READY), timeout=10)
        watch_loaded(new_visit.page)
        new_visit.press(lambda: new_visit.page.click(*new_visit.page.centre("Button1")))
        faults = quiet_faults(new_visit.page, engine)
        assert not faults, "; ".join(faults)

    def test_offline_the_page_by_name_opens_and_draws(self, new_visit, engine):
        # The worker keeps the page once, under its address.
        wait_for_worker(new_visit.page)
        new_visit.site.stop()
        new_visit.page.go(new_visit.site.address + "index.html")
        wait_for("the page by name ready offline", lambda: new_visit.page.run(READY), timeout=10)
        watch_loaded(new_visit.page)
        new_visit.press(lambda: new_visit.page.click(*new_visit.page.centre("Button1")))
        faults = quiet_faults(new_visit.page, engine)
        assert not faults, "; ".join(faults)


# A horde of gremlins.js's random clicks, taps, keys and scrolls from a seed,
# each event at once after the last, the clicks and taps on the window's
# place (where the controls are); alerts are turned away, and the horde's
# own words go nowhere, so that the page's errors alone are watched.
HORDE = """
const [seed, events] = arguments;
const randomizer = new gremlins.Chance(seed);
const box = document.querySelector('main').getBoundingClientRect();
const onTheWindow = () => [box.left + randomizer.floating({min: 0, max: box.width - 1}),
                           box.top + randomizer.floating({min: 0, max: box.height - 1})];
const species = [gremlins.species.clicker({positionSelector: onTheWindow}), gremlins.species.typer(),
                 gremlins.species.scroller()];
if ('ontouchstart' in self)
    species.push(gremlins.species.toucher({positionSelector: onTheWindow}));
const quiet = {log() {}, info() {}, warn() {}, error() {}};
self.hordeEnded = null;
gremlins.createHorde({species, mogwais: [gremlins.mogwais.alert()], logger: quiet, randomizer,
                      strategies: [gremlins.strategies.distribution({nb: events, delay: 0})]})
    .unleash().then(() => { self.hordeEnded = 'done'; }, (error) => { self.hordeEnded = String(error); });
"""


def test_gremlins_leave_the_page_sound(engine, trusted, site_dir, settings):
    skip_where_cannot(engine, "horde")
    replay = "gremlins.js seed %d, %d events" % (GREMLINS_SEED, GREMLINS_EVENTS)
    with visit(engine, trusted, site_dir, settings) as (site, page):
        open_page(page, site.address)
        press(page, lambda: page.click(*page.centre("Button1")))  # the horde meets tickets drawn
        with open(GREMLINS, encoding="utf-8") as script:
            page.run(script.read())
        page.run(HORDE, GREMLINS_SEED, GREMLINS_EVENTS)
        ended = wait_for("the horde's end", lambda: page.poll("return self.hordeEnded"), timeout=60)
        assert ended == "done", "%s: %s" % (replay, ended)
        faults = quiet_faults(page, engine)
        state = page.run(STATE)
        faults += ["ticket %d after the horde: %s" % (i + 1, f)
                   for i, (cells, items) in enumerate(zip(state["boards"], state["lists"]))
                   if any(cells) or items for f in ticket_faults(cells, items)]
        page.run("document.getElementById('Button1').focus()")
        try:
            press(page, lambda: page.keys(SPACE))
        except AssertionError as error:
            faults.append("Space after the horde: %s" % error)
        assert not faults, "%s: %s" % (replay, "; ".join(faults))


def test_returning_visitor_meets_a_new_build(engine, trusted, site_dir, settings):
    caches = "return caches.keys()"
    with work_folder() as work, visit(engine, trusted, site_dir, settings) as (site, page):
        open_page(page, site.address)
        wait_for_worker(page)
        old = page.run(caches)
        # A new build: the page changed, and the worker and its cache name made again.
        new, _ = edited_site(site_dir, work, lambda text: text.replace(
            "</head>", '<meta name="build" content="new">\n</head>'), new_worker=True)
        site.serve(new)
        page.reload()
        settles("the new build's cache alone", lambda: page.run(caches), lambda kept: len(kept) == 1 and kept != old,
                lambda kept: "the browser keeps the caches %s, not a new build's alone (the old one: %s)"
                % (kept, old), timeout=20)
        page.reload()
        wait_for("the page ready", lambda: page.run(READY), timeout=10)
        assert page.run("return document.querySelector('meta[name=build]') !== null"), \
            "after the new build took over, a reload still shows the old page"
        watch_loaded(page)
        press(page, lambda: page.click(*page.centre("Button1")))


def test_the_module_text_comes_through_the_parser_whole(engine, trusted, site_dir, settings):
    # Every byte value as the page writes it, and the bytes that would end or
    # escape a script, beside the module itself: the engine's HTML parser
    # must leave each character as written.
    every = make_page.module_text(bytes(range(256)) + b"<!--</script>\r\n")
    with open(os.path.join(site_dir, "..", "page", "press.wasm"), "rb") as module:
        built = make_page.module_text(module.read())
    with work_folder() as work:
        folder, _ = edited_site(site_dir, work, lambda text: text.replace(
            "</body>", '<script id="every-byte" type="application/x-wasm-text">%s</script>\n</body>' % every, 1))
        with visit(engine, trusted, folder, settings) as (site, page):
            open_page(page, site.address)
            read = page.run("return ['every-byte', 'press-module'].map("
                            "(id) => Array.from(document.getElementById(id).textContent, (c) => c.charCodeAt(0)));")
    faults = ["%s: %d characters, %s" % (name, len(got), "; ".join(
        "at %d %#x, not %#x" % (i, g, ord(w)) for i, (g, w) in enumerate(zip(got, wanted)) if g != ord(w))[:400])
        for name, got, wanted in (("every byte value", read[0], every), ("the module", read[1], built))
        if got != [ord(c) for c in wanted]]
    assert not faults, "the parser changed the module's text: " + "; ".join(faults)


def test_words_with_markup_characters_shown_as_written(engine, trusted, site_dir, settings):
    word = "%1 <b>gezogen</b> & &amp; so"
    with work_folder() as work:
        folder, copied = with_script(site_dir, settings, work,
                                     "self.pageWords.de.TForm1['%%1, drawn'] = %s;" % json.dumps(word),
                                     '<script id="page-script">')
        with visit(engine, trusted, folder, copied, DESKTOP, "de-DE") as (site, page):
            open_page(page, site.address)
            tickets, _ = press(page, lambda: page.keys(SPACE))
            spoken = page.run("return [...document.querySelectorAll('.board .unseen')].map(s => s.textContent)")
    assert spoken == [word.replace("%1", str(n)) for ticket in tickets for n in ticket]


def check_language(engine, trusted, site_dir, settings, layout, translations, preferences, code):
    tr = translator(translations, code)
    with visit(engine, trusted, site_dir, settings, DESKTOP, preferences) as (site, page):
        open_page(page, site.address)
        assert page.run("return document.documentElement.lang") == code
        tickets, state = press(page, lambda: page.keys(SPACE))
        faults = []
        if state["announcement"] != announced(tr, tickets):
            faults.append("the announcement reads %r, not %r" % (state["announcement"], announced(tr, tickets)))
        if not cannot(engine, "accessibility tree"):
            faults += spoken_faults(page, layout, tr, tickets)
        faults += quiet_faults(page, engine)
        assert not faults, "; ".join(faults)


@pytest.mark.parametrize("preferences, code", SEVERAL, ids=[p for p, _ in SEVERAL])
def test_first_shipped_of_several_languages(engine, trusted, site_dir, settings, layout, translations,
                                            preferences, code):
    skip_where_cannot(engine, "languages")
    check_language(engine, trusted, site_dir, settings, layout, translations, preferences, code)


@pytest.mark.parametrize("preferences, code", ONE, ids=[p for p, _ in ONE])
def test_one_language(engine, trusted, site_dir, settings, layout, translations, preferences, code):
    check_language(engine, trusted, site_dir, settings, layout, translations, preferences, code)


def page_word(engine, trusted, site_dir, settings, language, webassembly):
    """What the page tells a visitor in place of the program."""
    with visit(engine, trusted, site_dir, settings, DESKTOP, language, webassembly) as (site, page):
        page.go(site.address)
        return wait_for("the page's word", lambda: page.run(MESSAGE))


@pytest.mark.parametrize("language", ("en-US", "de-DE"))
def test_without_webassembly_the_visitor_is_told(engine, trusted, site_dir, settings, translations, language):
    want = translator(translations, language.split("-")[0])("WebPage", NO_WEBASSEMBLY)
    assert page_word(engine, trusted, site_dir, settings, language, False) == want


# The module's presses and rehearsals, noted in their order (self.calls).
COUNTED_CALLS = """
(() => {
    self.calls = [];
    const createPress = self.createPress;
    self.createPress = () => createPress().then((press) => Object.assign({}, press, {
        Button1Click: () => { self.calls.push('press'); return press.Button1Click(); },
        RehearsePress: () => { self.calls.push('rehearsal'); return press.RehearsePress(); },
    }));
})();
"""

# A browser that compiles the module in the background only, and slowly:
# each compile waits until the test lets it end (self.endCompile). The
# module's calls are noted.
BACKGROUND_COMPILE = """
(() => {
    WebAssembly.Module = function () { throw new RangeError('no compile on this thread'); };
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = (...args) => new Promise((done) => {
        self.endCompile = () => done(instantiate(...args));
    });
})();
""" + COUNTED_CALLS


def test_the_idle_page_rehearses_a_press_three_times(engine, trusted, site_dir, settings):
    # Unseen, in the module, and marked once done.
    with work_folder() as work:
        folder, copied = with_script(site_dir, settings, work, COUNTED_CALLS, '<script id="press-module"')
        with visit(engine, trusted, folder, copied) as (site, page):
            open_page(page, site.address)
            wait_for("the idle work done", lambda: page.run(IDLE), timeout=10)
            calls = page.run("return self.calls")
            marks = page.run("return performance.getEntriesByName('rehearsal').length")
            rehearsed = page.run(REHEARSED)
            faults = [] if calls == ["rehearsal"] * 3 else ["the module's calls were %s" % calls]
            if marks != 3 or not rehearsed:
                faults.append("%d rehearsal marks, and %s rehearsed mark" % (marks, "a" if rehearsed else "no"))
            assert not faults, "; ".join(faults)


def test_a_press_while_the_module_compiles_in_the_background_comes_first(engine, trusted, site_dir, settings):
    with work_folder() as work:
        folder, copied = with_script(site_dir, settings, work, BACKGROUND_COMPILE, '<script id="press-module"')
        with visit(engine, trusted, folder, copied) as (site, page):
            open_page(page, site.address)
            wait_for("the idle work's compile", lambda: page.run("return 'endCompile' in self"), timeout=10)
            page.click(*page.centre("Button1"))
            page.run("self.endCompile()")
            wait_for("the idle work done", lambda: page.run(IDLE), timeout=10)
            calls = page.run("return self.calls")
            state = page.run(STATE)
            faults = [] if calls[:1] == ["press"] else ["the module's calls came as %s: the press waited" % calls]
            # With tickets drawn, there is nothing left to rehearse.
            if "rehearsal" in calls or page.run(REHEARSED):
                faults.append("a press came first, and a rehearsal ran all the same: %s" % calls)
            faults += ["ticket %d: %s" % (i + 1, f)
                       for i, (cells, items) in enumerate(zip(state["boards"], state["lists"]))
                       for f in ticket_faults(cells, items)]
            assert not faults, "; ".join(faults)


# Presses Start ARGUMENTS[0] times in a loop of the page's own, each once the
# last has drawn, and notes how far it got (self.thousand); stops at the
# first press that draws nothing or that the page tells a fault of.
PRESSES = """
const [presses] = arguments;
self.thousand = {done: 0, fault: null};
const start = document.getElementById('Button1');
const message = document.getElementById('message');
(async () => {
    for (let i = 1; i <= presses; i++) {
        const before = document.getElementById('ListBox1');
        start.click();
        for (let spins = 0; document.getElementById('ListBox1') === before; spins++) {
            if (!message.hidden) {
                self.thousand.fault = 'press ' + i + ': the page says ' + JSON.stringify(message.textContent);
                return;
            }
            if (spins > 1000) {
                self.thousand.fault = 'press ' + i + ' drew nothing';
                return;
            }
            await (spins < 3 ? null : new Promise((done) => setTimeout(done)));
        }
        self.thousand.done = i;
    }
})();
"""


def test_the_thousandth_press_draws_as_the_first(engine, trusted, site_dir, settings):
    # A visitor who stays: the page's thousandth press draws sound tickets,
    # as its first does, with no error on the way.
    with visit(engine, trusted, site_dir, settings) as (site, page):
        open_page(page, site.address)
        wait_for("the idle work done", lambda: page.run(IDLE), timeout=10)
        page.run(PRESSES, 1000)
        end = settles("a thousand presses", lambda: page.poll("return self.thousand"),
                      lambda got: got and (got["fault"] or got["done"] == 1000),
                      lambda got: "the presses stopped: %s" % got, timeout=120)
        faults = [end["fault"]] if end["fault"] else []
        state = page.run(STATE)
        faults += ["ticket %d after %d presses: %s" % (i + 1, end["done"], f)
                   for i, (cells, items) in enumerate(zip(state["boards"], state["lists"]))
                   for f in ticket_faults(cells, items)]
        faults += quiet_faults(page, engine)
        assert not faults, "; ".join(faults)


# The page's clock stood still at a moment of its own ARGUMENTS[0]
# milliseconds on: one a tenth of a millisecond past a whole one, the same
# each call, so that steps below a millisecond stay within it.
CLOCK_AT = """
const [offset] = arguments;
if (!('clockBase' in self))
    self.clockBase = Math.ceil(performance.timeOrigin) - performance.timeOrigin + 60000.1;
const now = self.clockBase + offset;
performance.now = () => now;
"""

# Two presses' clocks, in milliseconds from that moment, and whether their
# tickets must be the same.
CLOCK_STEPS = (("the same instant", 0, 0, True), ("0.3 ms apart", 0, 0.3, False),
               ("5 microseconds apart", 0.5, 0.505, False), ("a millisecond apart", 0, 1, False))


def test_presses_apart_by_less_than_a_millisecond_draw_apart(engine, trusted, site_dir, settings):
    # The seed keeps the clock's fraction of a millisecond, which a browser
    # whose clock steps finer (Chromium's) gives two quick presses.
    with visit(engine, trusted, site_dir, settings) as (site, page):
        open_page(page, site.address)
        faults = []
        for name, first, second, same in CLOCK_STEPS:
            drawn = []
            for at in (first, second):
                page.run(CLOCK_AT, at)
                drawn.append(press(page, lambda: page.keys(SPACE))[0])
            if (drawn[0] == drawn[1]) != same:
                faults.append("%s: the presses drew %s and %s" % (name, drawn[0], drawn[1]))
        assert not faults, "; ".join(faults)


# A press that fails once, in the module's call, as a press that meets a
# fault would; and a start of the module that fails once, as a compile
# refused for want of memory would, kept waiting until the test ends it
# (self.endStart) so that a press meets it. Each works the next time.
FAILING_ONCE = {
    "a press": """
(() => {
    self.endStart = () => {};
    let failures = 1;
    const createPress = self.createPress;
    self.createPress = () => createPress().then((press) => Object.assign({}, press, {
        Button1Click: () => {
            if (failures-- > 0)
                throw new WebAssembly.RuntimeError('unreachable');
            return press.Button1Click();
        },
    }));
})();
""",
    "the module's start": """
(() => {
    let starts = 0;
    const createPress = self.createPress;
    self.createPress = () => starts++ > 0 ? createPress() : new Promise((_, refuse) => {
        self.endStart = () => refuse(new WebAssembly.CompileError('out of memory'));
    });
})();
""",
}


@pytest.mark.parametrize("what", FAILING_ONCE)
def test_a_press_after_a_failure_draws_and_clears_the_message(engine, trusted, site_dir, settings, what):
    with work_folder() as work:
        folder, copied = with_script(site_dir, settings, work, FAILING_ONCE[what], '<script id="press-module"')
        with visit(engine, trusted, folder, copied) as (site, page):
            open_page(page, site.address)
            wait_for("the module's start asked for", lambda: page.run("return 'endStart' in self"), timeout=10)
            page.click(*page.centre("Button1"))
            page.run("self.endStart()")
            told = wait_for("the page's word after the failure", lambda: page.run(MESSAGE), timeout=10)
            faults = [] if told == UNREACHABLE else ["the failure was told %r, not %r" % (told, UNREACHABLE)]
            try:
                press(page, lambda: page.click(*page.centre("Button1")))
            except AssertionError as error:
                faults.append("Start after the failure: %s" % error)
            if page.run(MESSAGE) is not None:
                faults.append("the message %r still shows after a press that drew" % page.run(MESSAGE))
            assert not faults, "; ".join(faults)


# A browser that refuses the page its service worker, as one that keeps no
# storage for it does; self.refused once the page has asked.
REFUSED_WORKER = """
if ('serviceWorker' in navigator)
    navigator.serviceWorker.register = () => {
        self.refused = true;
        return Promise.reject(new DOMException('no storage for this page', 'SecurityError'));
    };
"""


def test_a_refused_service_worker_leaves_no_error(engine, trusted, site_dir, settings):
    # The page goes on, online only; nothing is left unhandled.
    skip_where_cannot(engine, "watch from start")
    with work_folder() as work:
        folder, copied = with_script(site_dir, settings, work, REFUSED_WORKER, '<script id="press-module"')
        with visit(engine, trusted, folder, copied) as (site, page):
            open_page(page, site.address)
            wait_for("the worker asked for", lambda: page.run("return self.refused === true"), timeout=20)
            press(page, lambda: page.keys(SPACE))
            faults = quiet_faults(page, engine)
            assert not faults, "; ".join(faults)


def module_cut_short(text):
    """The page TEXT with a module the browser cannot compile: cut short, as
    a broken download, or as an engine that lacks what it uses meets it."""
    found = re.search(r'(<script id="press-module"[^>]*>)([^<]*)</script>', text)
    assert found, "the page carries no module"
    # One character a byte.
    return text[:found.start(2)] + found.group(2)[:len(found.group(2)) // 2] + text[found.end(2):]


def test_a_module_cut_short_is_told(engine, trusted, site_dir, settings):
    # The page says so, and how to try again.
    with work_folder() as work:
        folder, _ = edited_site(site_dir, work, module_cut_short)
        assert page_word(engine, trusted, folder, settings, "en-US", True) == UNREACHABLE


def test_a_press_on_a_module_cut_short_is_told_and_leaves_no_error(engine, trusted, site_dir, settings):
    with work_folder() as work:
        folder, _ = edited_site(site_dir, work, module_cut_short)
        with visit(engine, trusted, folder, settings) as (site, page):
            page.preload(WATCH)
            page.go(site.address)
            watch_loaded(page)
            wait_for("the page's word", lambda: page.run(MESSAGE))
            # Hidden again, the message shows once the press's own try has failed.
            page.run("document.getElementById('message').hidden = true;")
            page.click(*page.centre("Button1"))
            told = wait_for("the page's word after the press", lambda: page.run(MESSAGE))
            faults = [] if told == UNREACHABLE else ["the press was told %r, not %r" % (told, UNREACHABLE)]
            faults += quiet_faults(page, engine)
            assert not faults, "; ".join(faults)


# A phone's slow link, held at the test's pace (server.Drip): the page comes
# a piece at a time, each only once the browser has told that what came
# before has not painted, or not all it shows. So, however busy the
# machine, the press comes while the page is still on its way (with Start
# and the tickets, and before the module's bytes, which come last: some
# twenty pieces), and the page stays so until the presses are made.
SLOW_PIECE = 128
SLOW_START = 1024

# The page's first contentful paint, once the browser shows the page at
# ADDRESS, with all that the page shows come: its markup up to the message,
# after which come the module's bytes.
FIRST_PAINT = """
return location.href === arguments[0] && performance.getEntriesByName('first-contentful-paint').length > 0
    && document.getElementById('message') !== null;
"""

# Set at the first paint: each draw the page shows (its first list put in
# place anew) and every error, from now on; and whether the page was still
# on its way, which is what makes a press now a test of the slow link.
SLOW_WATCH = """
self.slowDraws = 0;
self.slowErrors = [];
addEventListener('error', e => self.slowErrors.push(String(e.message)));
addEventListener('unhandledrejection', e => self.slowErrors.push('unhandled: ' + e.reason));
new MutationObserver(changes => { for (const c of changes) for (const n of c.addedNodes)
    if (n.id === 'ListBox1') self.slowDraws++; }).observe(document.querySelector('main'), {childList: true});
return document.readyState;
"""

SLOW_STATE = """
return {loaded: document.readyState, draws: self.slowDraws, errors: self.slowErrors,
        idle: performance.getEntriesByName('idle').length > 0};
"""

# Presses of Start, and how many they are.
SLOW_PRESSES = {
    "click": (lambda page: page.click(*page.centre("Button1")), 1),
    "Space": (lambda page: page.keys(SPACE), 1),
    "two clicks": (lambda page: (page.click(*page.centre("Button1")), page.click(*page.centre("Button1"))), 2),
}


@pytest.mark.parametrize("how", SLOW_PRESSES)
def test_a_press_at_the_first_paint_on_a_slow_link_draws_once(engine, site_dir, settings, how):
    # However many presses come before the draw can run, the visitor sees
    # one draw, as soon as the page can make it.
    presses, count = SLOW_PRESSES[how]
    # An engine that paints only the whole page meets a Start that draws at once.
    whole = cannot(engine, "paint early")
    with serving(site_dir, settings) as site, contextlib.closing(Drip(site.port)) as link, \
            browser(engine, early=True) as page:
        # Firefox takes the navigation as begun only once the page's first
        # bytes are in: those of the head, which paint nothing.
        link.let(SLOW_START)
        page.go(link.address)
        wait_for("the first contentful paint",
                 lambda: page.poll(FIRST_PAINT, link.address) or link.let(SLOW_PIECE), timeout=60)
        at_paint = page.run(SLOW_WATCH)
        presses(page)
        at_press = page.run(SLOW_STATE)
        link.open()
        faults = []
        if whole and at_paint != "complete":
            faults.append("%s painted the page before it had come whole (%s): engines.CANNOT says it does not"
                          % (engine, at_paint))
        if not whole and (at_paint != "loading" or at_press["loaded"] != "loading"):
            faults.append("the page had come whole (%s at the first paint, %s at the press), though the link"
                          " held the rest" % (at_paint, at_press["loaded"]))
        if not whole and at_press["draws"]:
            faults.append("a draw came before the page had (%s)" % at_press)
        # Once the idle work is done, a kept press has been drawn.
        end = settles("the page loaded and idle", lambda: page.poll(SLOW_STATE),
                      lambda s: s and s["loaded"] == "complete" and s["idle"],
                      lambda s: "the page never came whole and idle: %s" % s, timeout=60)
        want = count if whole else 1
        if end["draws"] != want:
            faults.append("%s gave %d draws, not %d" % (how, end["draws"], want))
        faults += end["errors"]
        state = page.run(STATE)
        faults += ["ticket %d: %s" % (i + 1, f) for i, (cells, items) in enumerate(zip(state["boards"], state["lists"]))
                   for f in ticket_faults(cells, items)]
        assert not faults, "; ".join(faults)
