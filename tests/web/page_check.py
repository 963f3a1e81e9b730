#!/usr/bin/python3
"""End to end in a browser: the static site served on 127.0.0.1 and used in
Debian's headless Chromium as a visitor does, on a desktop's screen and on two
phones' with touch. On each: the caption is the page's title, Start holds
the focus as the page opens and the boards and lists are empty; Space, Return,
a click and (on a phone) a tap each draw, and then each board shows "XX" on
exactly its list's numbers, each list seven ascending numbers of 1..49, and
Ctrl+C puts both tickets on the clipboard. Nothing scrolls sideways and Start
is wholly on the screen; a wide screen shows every control at its stored
place, a phone's texts are at least 16 px and Start at least 44 by 44. The
accessibility tree names each board and list as the desktop does, speaks a
drawn cell as "12, drawn" and never as its mark, and holds the polite
announcement of both tickets; axe-core finds no violation; Chromium finds the
page installable; with the server gone, a reload opens the page and a press
draws. The console shows no error and no Content-Security-Policy violation.
In the language of CATALOGUE (a program catalogue, lotto_<code>.ts) the same
page speaks that language; a browser without WebAssembly is told so, and so
is a visitor whose browser cannot fetch the module.
Usage: page_check.py SITE LAYOUT CATALOGUE [--screenshots DIR]"""

import json
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from browser import DESKTOP, PHONES, chromium, serving, wait_for  # noqa: E402

AXE = os.path.join(HERE, "node_modules", "axe-core", "axe.min.js")
NO_WEBASSEMBLY = "This browser cannot run this page: it has no WebAssembly."

# Set before the page's own scripts run: the draws the first list sees, and
# every Content-Security-Policy violation.
WATCH = """
self.cspViolations = [];
document.addEventListener('securitypolicyviolation',
    e => self.cspViolations.push(e.violatedDirective + ' ' + e.blockedURI));
self.draws = 0;
document.addEventListener('DOMContentLoaded', () => new MutationObserver(() => self.draws++)
    .observe(document.querySelector('.list'), {childList: true}));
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
};
"""


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def catalogue(path):
    """The finished translations of a catalogue: (context, source) -> text."""
    words = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation.get("type") is None and translation.text:
                words[(context.findtext("name"), message.findtext("source"))] = translation.text
    return words


def check_ticket(where, cells, items):
    numbers = [int(i) for i in items if re.fullmatch(r"[1-9][0-9]?", i)]
    if len(items) != 7 or len(numbers) != 7 or numbers != sorted(set(numbers)) or not 1 <= numbers[0] <= numbers[-1] <= 49:
        fail("%s: the list is not seven ascending numbers of 1..49: %s" % (where, items))
    want = ["XX" if n in numbers else str(n) for n in range(1, 50)]
    if cells != want:
        wrong = [(n, cells[n - 1]) for n in range(1, 50) if cells[n - 1] != want[n - 1]]
        fail("%s: the board does not show its list %s: cell/shown %s" % (where, items, wrong))
    return numbers


def press(driver, how, where):
    """Presses Start HOW and waits for the draw; checks both tickets."""
    before = driver.execute_script(STATE)["draws"]
    how()
    state = wait_for("a draw after " + where, lambda: (lambda s: s if s["draws"] > before else None)(
        driver.execute_script(STATE)), timeout=10)
    tickets = [check_ticket("%s, ticket %d" % (where, i + 1), cells, items)
               for i, (cells, items) in enumerate(zip(state["boards"], state["lists"]))]
    if len(tickets) != 2:
        fail("%s: the page shows %d tickets, not two" % (where, len(tickets)))
    return tickets, state


def keys(driver, *sequence):
    return lambda: ActionChains(driver).send_keys(*sequence).perform()


def copied(driver, tickets, where):
    """Ctrl+C with nothing selected: both tickets on the clipboard, a line each."""
    driver.execute_script("return navigator.clipboard.writeText('none')")
    ActionChains(driver).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
    want = "\n".join(" ".join(map(str, t)) for t in tickets)
    text = wait_for("the clipboard", lambda: (lambda t: t if t != "none" else None)(driver.execute_async_script(
        "navigator.clipboard.readText().then(arguments[0], e => arguments[0]('refused: ' + e));")), timeout=5)
    if text != want:
        fail("%s: Ctrl+C put %r on the clipboard, not the tickets %r" % (where, text, want))


def accessibility_tree(driver):
    """(role, name, description, properties) of every node a screen reader meets."""
    nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    value = lambda node, key: (node.get(key) or {}).get("value", "")
    return [(value(n, "role"), value(n, "name"), value(n, "description"),
             {p["name"]: p["value"].get("value") for p in n.get("properties", [])})
            for n in nodes if not n.get("ignored")]


def check_spoken(driver, layout, tr, tickets, state, where):
    heard = accessibility_tree(driver)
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
    said = tr("TForm1", "Ticket 1: %1. Ticket 2: %2.").replace(
        "%1", ", ".join(map(str, tickets[0]))).replace("%2", ", ".join(map(str, tickets[1])))
    if state["announcement"] != said:
        fail("%s: the announcement reads %r, not %r" % (where, state["announcement"], said))
    if not any(node[0] == "status" and node[3].get("live") == "polite" for node in heard) or \
            not any(node[0] == "StaticText" and node[1] == said for node in heard):
        fail("%s: the polite live region does not hold %r" % (where, said))


def check_layout(driver, layout, screen, where):
    look = driver.execute_script("""
        const box = e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
        const texts = [...document.querySelectorAll('body *')].filter(e => e.offsetParent !== null &&
            [...e.childNodes].some(n => n.nodeType === 3 && n.textContent.trim()));
        return {
            scroll: document.documentElement.scrollWidth, width: innerWidth, height: innerHeight,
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
    print("%s: layout %s, Start at %s" % (where, "as stored" if look["width"] >= window["geometry"][2]
                                           else "stacked", [round(v) for v in look["controls"]["Button1"]]))


def check_axe(driver, where):
    with open(AXE, encoding="utf-8") as script:
        driver.execute_script(script.read())
    violations = driver.execute_async_script(
        "axe.run(document).then(r => arguments[0](r.violations.map(v => [v.id, v.help, v.nodes.length])),"
        " e => arguments[0]([['error', String(e), 0]]));")
    if violations:
        fail("%s: axe-core finds violations: %s" % (where, violations))


def open_page(driver, address):
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": address.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    driver.get(address)
    wait_for("the page ready to draw", lambda: driver.execute_script(
        "return performance.getEntriesByName('ready').length > 0"))


def check_quiet(driver, where):
    """No error in the console, no CSP violation, and no request to another origin."""
    foreign = driver.execute_script("return performance.getEntriesByType('resource')"
                                    ".map(e => e.name).filter(n => new URL(n).origin !== location.origin);")
    if foreign:
        fail("%s: the page asks other origins: %s" % (where, foreign))
    errors = [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
    if errors:
        fail("%s: the console shows errors: %s" % (where, errors))
    violations = driver.execute_script("return self.cspViolations")
    if violations:
        fail("%s: the Content-Security-Policy was violated: %s" % (where, violations))


def check_screen(site_dir, layout, screen, shots):
    where = screen["name"]
    caption = next(iter(layout.values()))["title"]
    tr = lambda context, source: source
    with serving(site_dir) as site, chromium(screen) as driver:
        open_page(driver, site.address)
        title = driver.title.replace("\u00a0", " ")
        if title != caption:
            fail("%s: the page's title is %r, not the caption %r" % (where, title, caption))
        if driver.execute_script("return document.activeElement.id") != "Button1":
            fail("%s: Start does not have the focus as the page opens" % where)
        state = driver.execute_script(STATE)
        if any(cell for board in state["boards"] for cell in board) or any(state["lists"]):
            fail("%s: the boards and lists are not empty before the first press" % where)

        tickets, state = press(driver, keys(driver, Keys.SPACE), where + ", Space at open")
        print("%s: Space at open drew %s" % (where, tickets))
        copied(driver, tickets, where)
        check_layout(driver, layout, screen, where)
        check_spoken(driver, layout, tr, tickets, state, where)
        if shots:
            driver.save_screenshot(os.path.join(shots, "web-%dx%d.png" % (screen["width"], screen["height"])))

        tickets, _ = press(driver, keys(driver, Keys.RETURN), where + ", Return")
        start = driver.find_element("id", "Button1")
        tickets, _ = press(driver, lambda: ActionChains(driver).click(start).perform(), where + ", click")
        if "scale" in screen:
            r = driver.execute_script("const r = arguments[0].getBoundingClientRect();"
                                      "return [r.left + r.width / 2, r.top + r.height / 2];", start)
            def tap():
                driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                    "type": "touchStart", "touchPoints": [{"x": r[0], "y": r[1]}]})
                driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            tickets, _ = press(driver, tap, where + ", tap")
        copied(driver, tickets, where + " after more presses")
        check_axe(driver, where)
        print("%s: Return, a click%s drew; Ctrl+C copied; axe-core: no violations"
              % (where, " and a tap" if "scale" in screen else ""))

        # Installable, and with the service worker in charge, kept for offline use.
        wait_for("the service worker in charge", lambda: driver.execute_script(
            "return navigator.serviceWorker.controller !== null"), timeout=20)
        errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
        if errors:
            fail("%s: Chromium finds the page not installable: %s" % (where, errors))
        check_quiet(driver, where)
        site.stop()
        driver.refresh()
        wait_for("the page ready offline", lambda: driver.execute_script(
            "return performance.getEntriesByName('ready').length > 0"), timeout=10)
        tickets, _ = press(driver, lambda: ActionChains(driver).click(
            driver.find_element("id", "Button1")).perform(), where + ", offline")
        check_quiet(driver, where + " offline")
        print("%s: installable; offline, a reload opened the page and a press drew %s" % (where, tickets))


def check_language(site_dir, layout, catalogue_path):
    """The same page in the catalogue's language, and without WebAssembly."""
    code = re.fullmatch(r"lotto_(.+)\.ts", os.path.basename(catalogue_path)).group(1)
    words = catalogue(catalogue_path)
    tr = lambda context, source: words.get((context, source), source)
    # A regional variant: the page falls back on the language the catalogue has.
    browser_language = code + "-" + code.upper()
    with serving(site_dir) as site, chromium(DESKTOP, browser_language) as driver:
        open_page(driver, site.address)
        if driver.execute_script("return document.documentElement.lang") != code:
            fail("a %s browser's page is not marked as %s" % (browser_language, code))
        tickets, state = press(driver, keys(driver, Keys.SPACE), browser_language)
        check_spoken(driver, layout, tr, tickets, state, browser_language)
        check_quiet(driver, browser_language)
        print("%s: the page speaks %s: %r" % (browser_language, code, state["announcement"]))
    for language, want in (("en-US", NO_WEBASSEMBLY), (browser_language, tr("WebPage", NO_WEBASSEMBLY))):
        said = page_word(site_dir, language, lambda driver: driver.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument", {"source": "delete self.WebAssembly;"}))
        if said != want:
            fail("without WebAssembly a %s browser is told %r, not %r" % (language, said, want))
        print("without WebAssembly, %s: %r" % (language, said))
    # The module or its loader that cannot be fetched: the page says so, and how to try again.
    want = "The page could not be loaded. Reload it to try again."
    for blocked in ("press.js", "press.wasm"):
        def block(driver, blocked=blocked):
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*" + blocked]})
        said = page_word(site_dir, "en-US", block)
        if said != want:
            fail("with %s unreachable the page says %r, not %r" % (blocked, said, want))
        print("%s unreachable: %r" % (blocked, said))


def page_word(site_dir, language, prepare):
    """What the page tells a visitor in place of the program, in a browser of
    LANGUAGE that PREPARE(driver) has set up before the page opens."""
    with serving(site_dir) as site, chromium(DESKTOP, language) as driver:
        prepare(driver)
        driver.get(site.address)
        return wait_for("the page's word", lambda: driver.execute_script(
            "const m = document.getElementById('message'); return m.hidden ? null : m.textContent;"))


def main():
    site_dir, layout_path, catalogue_path = sys.argv[1:4]
    shots = sys.argv[5] if len(sys.argv) > 5 and sys.argv[4] == "--screenshots" else None
    if not os.path.exists(AXE):
        fail("axe-core is not installed: npm ci --prefix %s" % HERE)
    with open(layout_path, encoding="utf-8") as data:
        layout = json.load(data)
    for screen in (DESKTOP,) + PHONES:
        check_screen(site_dir, layout, screen, shots)
    check_language(site_dir, layout, catalogue_path)
    print("PASS")


if __name__ == "__main__":
    main()
