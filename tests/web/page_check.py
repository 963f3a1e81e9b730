#!/usr/bin/python3
"""End to end in a browser: serve the static site on 127.0.0.1, open it in
headless Chromium and use it as a visitor does. The page says it is loading
while the .wasm comes; then the window shows at its stored size under the
caption as the page's title. With no click first, Space reaches Start; then
Return and a mouse click draw again. Ctrl+C on Start and a board's context
menu Copy put the tickets on the browser's clipboard (read back with the
permission granted through the DevTools protocol), and every board shows
"XX" on the aqua cells of exactly its ticket's numbers. The console shows no
error. Where Qt gives screen readers the window, they hear every control
by its name and description, and its Start button draws. A browser without WebAssembly is told so, in English and in the
language of CATALOGUE (a program catalogue, lotto_<code>.ts).
Usage: page_check.py SITE LAYOUT CATALOGUE [--screenshot FILE]"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from browser import screen_origin, chromium, serving, wait_for  # noqa: E402
from screen import inside, pixels_of_png  # noqa: E402

AQUA = (0, 255, 255)
NO_WEBASSEMBLY = "This browser cannot run this page: it has no WebAssembly."


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_layout(path):
    """The caption, the window's size and each control's rectangle, by name."""
    form = ElementTree.parse(path).getroot().find("widget")
    rect = lambda w: tuple(int(w.find("property[@name='geometry']/rect/" + e).text)
                           for e in ("x", "y", "width", "height"))
    caption = form.find("property[@name='windowTitle']/string").text
    controls = {w.get("name"): rect(w) for w in form.findall("widget")}
    # A cell's pitch on the board: its stored size and the grid line after it.
    board = form.find("widget[@name='StringGrid1']")
    pitch = tuple(int(board.find("property[@name='%s']/number" % p).text) + 1
                  for p in ("DefaultColWidth", "DefaultRowHeight"))
    return caption, rect(form)[2:], controls, pitch


def read_spoken(path):
    """What a screen reader says for each control: its name and description."""
    form = ElementTree.parse(path).getroot().find("widget")
    said = {}
    for w in form.findall("widget"):
        name = w.findtext("property[@name='accessibleName']/string") or w.findtext("property[@name='text']/string")
        said[w.get("name")] = (name, w.findtext("property[@name='accessibleDescription']/string") or "")
    return said


# Every element of the page, those in Qt's shadow trees too.
ELEMENTS = """
const all = [];
(function walk(root) {
    for (const e of root.querySelectorAll('*')) { all.push(e); if (e.shadowRoot) walk(e.shadowRoot); }
})(document);
"""


def check_screen_reader(driver, controls, said):
    """From Qt 6.5 on (the page then starts the program with qtLoad), a
    screen reader's user switches the window's controls on through a hidden
    button, then hears each by its name and description, and Start is a
    button that draws. Qt 6.4 gives screen readers no view of the window."""
    if not driver.execute_script("return typeof qtLoad === 'function'"):
        print("screen reader: this Qt offers none")
        return False
    if not driver.execute_script(ELEMENTS + """
            const b = all.find(e => e.tagName === 'BUTTON' && e.innerText === 'Enable Screen Reader');
            if (b) b.click();
            return !!b;"""):
        fail("the page offers no button that lets a screen reader in")
    heard = wait_for("the controls in the accessibility tree", lambda: driver.execute_script(ELEMENTS + """
            return all.filter(e => e.closest('.qt-window-a11y-container') && e.id)
                      .map(e => [e.tagName, e.innerText, e.getAttribute('aria-description') || '']);"""))
    for control in controls:
        name, description = said[control]
        tag = "BUTTON" if control.startswith("Button") else "DIV"
        if [tag, name, description] not in heard:
            fail("a screen reader does not hear %s as %r, %r: it hears %s" % (control, name, description, heard))
    driver.execute_script(ELEMENTS + """
            all.find(e => e.closest('.qt-window-a11y-container') && e.tagName === 'BUTTON'
                          && e.innerText === arguments[0]).click();""", said["Button1"][0])
    print("screen reader hears:", [h[1] for h in heard if h[1]])
    return True


def clipboard(driver):
    return driver.execute_async_script(
        "navigator.clipboard.readText().then(arguments[0], e => arguments[0]('refused: ' + e));")


def tickets_of(text):
    """Two lines of seven ascending numbers from 1 to 49, or a failure."""
    lines = text.split("\n")
    tickets = [[int(n) for n in line.split(" ")] for line in lines if re.fullmatch(r"[0-9 ]+", line)]
    if len(lines) != 2 or len(tickets) != 2 or any(
            len(t) != 7 or t != sorted(set(t)) or not 1 <= t[0] <= t[-1] <= 49 for t in tickets):
        fail("the clipboard does not hold two tickets: %r" % text)
    return tickets


def copy_both(driver, previous=None):
    """Ctrl+C on Start, until the clipboard holds a new pair of tickets."""
    def copied():
        ActionChains(driver).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
        text = clipboard(driver)
        return text if text != previous and not text.startswith(("refused", "none")) else None
    return tickets_of(wait_for("the tickets on the clipboard", copied, timeout=20, interval=0.2))


def check_marks(driver, controls, pitch, tickets):
    """On the canvas every board is aqua, its ticket's cells all show one and
    the same picture, the mark, and its 42 other cells each their own number."""
    pixels = pixels_of_png(driver.get_screenshot_as_png())
    ox, oy = screen_origin(driver)
    for board, ticket in zip(("StringGrid1", "StringGrid2"), tickets):
        x, y, width, height = controls[board]
        # The cells start inside the frame, at the first aqua pixel.
        frame = next(i for i in range(10) if pixels[oy + y + i][ox + x + i] == AQUA)
        left, top = ox + x + frame, oy + y + frame
        looks = [tuple(inside(pixels, (left + c * pitch[0], top + r * pitch[1], *pitch), (0, 0)))
                 for r in range(7) for c in range(7)]
        if any(AQUA not in look for look in looks):
            fail("%s: a cell is not aqua" % board)
        marks = {looks[n - 1] for n in ticket}
        numbers = [looks[n - 1] for n in range(1, 50) if n not in ticket]
        if len(marks) != 1 or set(marks.pop()) == {AQUA}:
            fail("%s: the cells of %s do not all show the same mark" % (board, ticket))
        if len(set(numbers)) != 42 or set(numbers) & {looks[ticket[0] - 1]}:
            fail("%s: the undrawn cells do not each show their own number" % board)


def main():
    site, layout, catalogue = sys.argv[1:4]
    shot = sys.argv[5] if len(sys.argv) > 5 and sys.argv[4] == "--screenshot" else None
    caption, size, controls, pitch = read_layout(layout)
    spoken = read_spoken(layout)
    with serving(site) as address, chromium() as driver:
        driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": address.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

        # A slow line: the page must say it is loading before the window shows.
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 50, "downloadThroughput": 4 * 1024 * 1024, "uploadThroughput": -1})
        driver.get(address)
        status = driver.execute_script("const s = document.getElementById('status');"
                                       "return s.offsetParent !== null ? s.textContent : '';")
        if not status.startswith("Loading"):
            fail("while the program loads the page shows %r, not that it is loading" % status)
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        print("while loading: %r" % status)

        screen = wait_for("the window on the page", lambda: driver.execute_script(
            "const c = document.getElementById('screen');"
            "return c.offsetParent !== null && c.getBoundingClientRect().width > 0 ? c : null;"))
        title = driver.title.replace("\u00a0", " ")
        if title != caption:
            fail("the page's title is %r, not the caption %r" % (title, caption))
        shown = driver.execute_script("const r = arguments[0].getBoundingClientRect();"
                                      "return [r.width, r.height];", screen)
        if tuple(shown) != size:
            fail("the window shows at %s, not at its stored size %s" % (shown, size))
        print("shown: %r at %dx%d" % (title, *size))

        # Nothing clicked yet: Space goes to whatever the page focused.
        driver.execute_script("return navigator.clipboard.writeText('none')")
        # Qt 6.8 takes the keys through a hidden input element of its own, outside the screen.
        if not driver.execute_script("const a = document.activeElement;"
                                     "return a === arguments[0] || arguments[0].contains(a) ||"
                                     " a['data-qinputcontext'] !== undefined;", screen):
            fail("the window does not have the keyboard focus as the page opens")
        ActionChains(driver).send_keys(Keys.SPACE).perform()
        tickets = copy_both(driver)
        if shot:
            with open(shot, "wb") as out:
                out.write(driver.get_screenshot_as_png())
        check_marks(driver, controls, pitch, tickets)
        print("Space at once:", tickets)

        ActionChains(driver).send_keys(Keys.RETURN).perform()
        after_return = copy_both(driver, "\n".join(" ".join(map(str, t)) for t in tickets))
        check_marks(driver, controls, pitch, after_return)
        print("Return:", after_return)

        # Selenium's offsets run from the window's centre.
        def offset(name, dx=0, dy=0):
            x, y, width, height = controls[name]
            return x + width // 2 + dx - size[0] // 2, y + height // 2 + dy - size[1] // 2

        ActionChains(driver).move_to_element_with_offset(screen, *offset("Button1")).click().perform()
        after_click = copy_both(driver, "\n".join(" ".join(map(str, t)) for t in after_return))
        check_marks(driver, controls, pitch, after_click)
        print("click:", after_click)

        # Start keeps Qt's focus from the click, and Ctrl+C reads what its accessible button drew.
        if check_screen_reader(driver, controls, spoken):
            previous = "\n".join(" ".join(map(str, t)) for t in after_click)
            after_click = copy_both(driver, previous)
            check_marks(driver, controls, pitch, after_click)
            print("Start pressed through the screen reader's button:", after_click)

        # The second board's context menu: its one entry, Copy, just below the pointer.
        driver.execute_script("return navigator.clipboard.writeText('none')")
        ActionChains(driver).move_to_element_with_offset(screen, *offset("StringGrid2")).context_click().perform()
        ActionChains(driver).move_to_element_with_offset(screen, *offset("StringGrid2", 20, 10)).click().perform()
        second = wait_for("the context menu's copy", lambda: (lambda t: t if t != "none" else None)(clipboard(driver)))
        if second != " ".join(map(str, after_click[1])):
            fail("the second board's Copy gave %r, not its ticket %s" % (second, after_click[1]))
        print("context menu Copy:", second)

        errors = [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
        if errors:
            fail("the console shows errors: %s" % errors)
        print("console: no errors")

    # A browser without WebAssembly gets a plain word instead of the window,
    # in its language where the catalogues have it.
    language = re.fullmatch(r"lotto_(.+)\.ts", os.path.basename(catalogue)).group(1)
    translated = next(m.findtext("translation") for m in ElementTree.parse(catalogue).iter("message")
                      if m.findtext("source") == NO_WEBASSEMBLY)
    # A regional variant: the page falls back on the language the catalogue has.
    for browser_language, want in (("en-US", NO_WEBASSEMBLY), (language + "-" + language.upper(), translated)):
        with serving(site) as address, chromium(language=browser_language) as driver:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": "delete window.WebAssembly;"})
            driver.get(address)
            said = wait_for("the page's word", lambda: driver.execute_script(
                "return document.getElementById('screen').offsetParent === null"
                " ? document.getElementById('status').textContent : null;"), timeout=20)
            if said != want:
                fail("without WebAssembly a %s browser is told %r, not %r" % (browser_language, said, want))
            print("without WebAssembly, %s: %r" % (browser_language, said))
    print("PASS")


if __name__ == "__main__":
    main()
