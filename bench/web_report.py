#!/usr/bin/python3
"""The page's size and speed, each against its limit or a baseline measured
in the same run:
- everything the page fetches (the site its service worker keeps, and the
  worker), raw and compressed with gzip -9 and brotli -q 11: at most 50 KB
  with gzip;
- Lighthouse's four scores with its mobile preset, in Debian's Chromium, the
  median of three runs: performance at least 95, the others 100;
- in each engine (Chromium, Firefox, WebKit), beside the plain-script page
  (the same page, its module and loader replaced by a few lines of plain
  script that draw with Math.random and a Set, for the same show()), which
  is what a visitor would use instead: the first paint, at most 1.25 times
  the plain page's or a frame (16.7 ms) more, since paints come on frames;
  a person's first press, made once the page is shown and
  idle, at most 1.5 times that visit's later presses or 1 ms more; and,
  printed, when the idle work is done (the page's `idle` mark), the
  time to both tickets drawn with Start pressed the moment the page's
  scripts have run, and an empty page's load;
- on a phone's slow link, Chromium's own throttling (its DevTools presets
  "Fast 3G" and "Slow 3G"), beside the plain-script page: the first paint,
  at most 1.1 times the plain page's; from the first paint to both tickets
  drawn, Start pressed at that paint, at most the plain page's own time
  plus 100 ms on "Slow 3G"; and the bytes of a first visit, at most 1.5
  times the plain page's;
- on a 2G link of 8 KB a second (nginx's limit_rate), in Chromium and
  Firefox, beside the plain-script page: from the first paint to both
  tickets drawn, Start pressed at that paint, printed beside its aim of
  500 ms.
Each figure is the median of first visits, the pages interleaved (each load
from a server on a port of its own, so that no cache or worker of an earlier
load answers). Any error either page meets fails the run.
Usage: web_report.py BUILD_DIR LIGHTHOUSE_DIR"""

import gzip
import json
import os
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import CHROMIUM, FLAGS, browser  # noqa: E402 - found through the sys.path line above
from engines import ENGINES, cannot  # noqa: E402 - as above
from pagetools import READY, edited_site, served_files, with_script  # noqa: E402 - as above
from server import serving, wait_for, work_folder  # noqa: E402 - as above

GZIP_LIMIT = 50 * 1000
SCORES = {"performance": 95, "accessibility": 100, "best-practices": 100, "seo": 100}
LIGHTHOUSE_RUNS = 3
# First visits per page and engine. Chromium renders a frame between the
# page's scripts and the press in some visits and not in others: medians of
# nine visits went from 1.3 to 2.9 times the empty page, of fifteen from
# 1.55 to 1.78.
LOADS = 15
# The targets: at most this many times the baseline, or this many
# milliseconds more, whichever is the more. A first paint comes on a frame
# (60 a second, in every engine), so either page's may fall a frame later
# than the other's for no fault of its own: it is allowed one frame more.
OPEN_LIMIT, PRESS_LIMIT, SLACK_MS, FRAME_MS = 1.25, 1.5, 1.0, 1000 / 60
# On a slow link: the first paint at most this many times the plain page's;
# from it to both tickets drawn at most the plain page's time and this many
# milliseconds more, on the preset named; the bytes of a first visit.
SLOW_PAINT_LIMIT, SLOW_DRAWN_SLACK_MS, SLOW_DRAWN_JUDGED, BYTES_LIMIT = 1.1, 100.0, "Slow 3G", 1.5
# Chromium DevTools' own presets, as CDP's Network.emulateNetworkConditions
# takes them: latency in ms, throughput in bytes a second.
SLOW_LINKS = {
    "Fast 3G": {"latency": 562.5, "downloadThroughput": 1.6 * 1024 * 1024 / 8 * 0.9,
                "uploadThroughput": 750 * 1024 / 8 * 0.9},
    "Slow 3G": {"latency": 2000, "downloadThroughput": 500 * 1024 / 8 * 0.8, "uploadThroughput": 500 * 1024 / 8 * 0.8},
}
# First visits per page and slow link.
SLOW_LOADS = 5
# A 2G link, as nginx's own limit_rate makes it (with sendfile off): each
# answer at 8 KB a second. nginx sends a second's worth at a time, so its
# figures step by up to a second: printed beside the aim, never judged.
RATE_LINK, RATE, RATE_AIM_MS, RATE_ENGINES = "8 KB/s", "8k", 500, ("chromium", "firefox")

# Presses Start as soon as the parser reaches the end of the page, as a
# visitor quick to press would, and notes when both tickets are drawn in the
# page: the time to a drawn page, which like an empty page's load leaves out
# the frame that shows it. The measured copy of the site runs it inline just
# before </body>, after the page's own scripts (in its head) and its
# controls (a script fetched would wait for the network), the same in every
# engine.
PRESS_AT_OPEN = """
new MutationObserver((changes, drawn) => {
    if (![...document.querySelectorAll('.list')].every((list) => list.children.length > 0)) return;
    drawn.disconnect();
    self.drawnAt = performance.now();
}).observe(document.querySelector('main'), {childList: true, subtree: true});
document.getElementById('Button1').click();
"""

# What a visitor would use instead of the module: a few lines of plain
# script that draw as the program does and write the same text, in place
# of the module's loader. A baseline of the benchmark only.
PLAIN_DRAW = """
self.createPress = () => {
    const ticket = () => {
        const drawn = new Set();
        while (drawn.size < 7) drawn.add(1 + Math.floor(Math.random() * 49));
        const numbers = [...drawn].sort((a, b) => a - b);
        const cells = [];
        for (let n = 1; n <= 49; n++) cells.push(drawn.has(n) ? "XX" : String(n));
        return cells.join(" ") + "\\n" + numbers.join(" ");
    };
    return Promise.resolve({Button1Click: () => 0, RehearsePress: () => 0,
                            text: () => ticket() + "\\n" + ticket(),
                            CellNumber: (col, row) => 7 * row + col + 1});
};
"""

# The errors a visit meets, watched from before the page's own scripts where
# the engine can, else from its load on: any one fails the run.
ERRORS_WATCH = """
self.benchErrors = self.benchErrors || [];
addEventListener('error', (e) => self.benchErrors.push(String(e.message)));
addEventListener('unhandledrejection', (e) => self.benchErrors.push('unhandled: ' + e.reason));
"""

# The figures of an opened page: when its idle work was done, and its first paint.
OPENED = """
const [paint] = performance.getEntriesByName('first-contentful-paint');
const [idle] = performance.getEntriesByName('idle');
return paint && idle ? [idle.startTime, paint.startTime] : null;
"""

# Presses Start the moment the first contentful paint is reported, as a
# visitor on a slow link who presses what shows would, and notes when both
# tickets are drawn. Runs first in the page.
PRESS_AT_PAINT = """
new PerformanceObserver((entries, observer) => {
    const [paint] = entries.getEntriesByName('first-contentful-paint');
    if (!paint) return;
    observer.disconnect();
    self.paintAt = paint.startTime;
%s}).observe({type: 'paint', buffered: true});
""" % PRESS_AT_OPEN

# A slow visit's figures, once loaded and drawn: the first paint, the time
# from it to both tickets drawn, and the bytes moved (the page's answer and
# what it fetched, headers included).
PAINTED = """
if (!self.drawnAt || document.readyState !== 'complete') return null;
const moved = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
    .reduce((sum, entry) => sum + entry.transferSize, 0);
return [self.paintAt, self.drawnAt - self.paintAt, moved];
"""

# A person's presses: once the page is shown and idle (its frames drawn, and
# half a second, less than a person takes to find Start), five presses, each
# timed from the click to both tickets shown.
PRESSES = """
return (async () => {
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    await new Promise((done) => setTimeout(done, 500));
    const button = document.getElementById('Button1');
    const times = [];
    for (let i = 0; i < 5; i++) {
        const before = document.querySelector('.list').textContent;
        const start = performance.now();
        button.click();
        await null; // the press's draw is the task's microtask before this one
        times.push(performance.now() - start);
        if (document.querySelector('.list').textContent === before)
            throw new Error('press ' + (i + 1) + ' drew nothing before its next task');
        await new Promise((done) => setTimeout(done, 50));
    }
    return times;
})();
"""


def plain_copy(site, server, work):
    """The built site with its module and loader replaced by PLAIN_DRAW: (site, settings)."""
    def edit(text):
        text, module = re.subn(r'<script id="press-module"[^>]*>[^<]*</script>\n?', "", text)
        text, loader = re.subn(r'<script id="press-loader">.*?</script>',
                               lambda _: '<script id="press-loader">%s</script>' % PLAIN_DRAW, text, flags=re.S)
        if (module, loader) != (1, 1):
            raise SystemExit("the page's module or loader is not where the plain page replaces it")
        return text
    return edited_site(site, work, edit, server, script=PLAIN_DRAW)


def brotli_size(path):
    return len(subprocess.run(["brotli", "-c", "-q", "11", path], check=True, capture_output=True).stdout)


def sizes(site, fetched):
    print("| File the page fetches | Bytes | gzip -9 | brotli -q 11 |")
    print("|---|---|---|---|")
    totals = [0, 0, 0]
    for name in served_files(site):
        path = os.path.join(site, "index.html" if name == "./" else name)
        content = pathlib.Path(path).read_bytes()
        row = [len(content), len(gzip.compress(content, 9)), brotli_size(path)]
        totals = [t + r for t, r in zip(totals, row)]
        print("| %s | %d | %d | %d |" % (name, *row))
    print("| all | %d | %d | %d |" % tuple(totals))
    missing = sorted(set(fetched) - set(served_files(site)))
    if missing:
        raise SystemExit("the page fetches files its worker does not keep: %s" % missing)
    return totals


def lighthouse(tool, address):
    """The four category scores (0-100) of one run with the mobile preset."""
    with tempfile.TemporaryDirectory() as work:
        report = os.path.join(work, "report.json")
        flags = list(FLAGS) + (["--no-sandbox"] if os.geteuid() == 0 else [])
        subprocess.run(["node", os.path.join(tool, "node_modules", "lighthouse", "cli", "index.js"), address,
                        "--quiet", "--output=json", "--output-path=" + report,
                        "--only-categories=" + ",".join(SCORES), "--chrome-flags=" + " ".join(flags)],
                       check=True, env={**os.environ, "CHROME_PATH": CHROMIUM})
        with open(report, encoding="utf-8") as data:
            result = json.load(data)
    scores = {name: round(result["categories"][name]["score"] * 100) for name in SCORES}
    timings = {audit: result["audits"][audit]["numericValue"]
               for audit in ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time")}
    return scores, timings


def visits(engine, pages, errors, loads=LOADS, link=None):
    """LOADS first visits to each of PAGES (name -> (folder, settings,
    figure)) in ENGINE, interleaved, over the slow LINK where given: one of
    SLOW_LINKS (Chromium's own throttling) or RATE_LINK (the server's):
    name -> the figures of each visit.
    The errors that the page and the plain-script page met, as "engine,
    page: error", are added to the set ERRORS (the empty page's missing
    icon is not theirs)."""
    seen = {name: [] for name in pages}
    where = engine if link is None else "%s on %s" % (engine, link)
    with browser(engine) as page:
        page.preload(ERRORS_WATCH)
        if link in SLOW_LINKS:
            page.driver.execute_cdp_cmd("Network.enable", {})
            page.driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                                        {"offline": False, **SLOW_LINKS[link]})
        for _ in range(loads):
            for name, (folder, server, figure) in pages.items():
                with serving(folder, server, rate=RATE if link == RATE_LINK else None) as site:
                    page.go(site.address)
                    if cannot(engine, "watch from start"):
                        page.run(ERRORS_WATCH)
                    seen[name].append(wait_for(figure, lambda: page.run(figure), timeout=60))
                    met = page.run("return self.benchErrors || []")
                    if link is not None:
                        # Left before its server goes: the icon a slow
                        # visit asks for last would be refused, and logged.
                        page.go("about:blank")
                    met += [] if cannot(engine, "console") else page.errors()
                    if name != "empty":
                        errors.update("%s, %s: %s" % (where, name, error) for error in met)
    return seen


def page_parts(site):
    """The page's answer in its parts, each compressed alone with brotli:
    (part, bytes) in the order the page sends them."""
    text = pathlib.Path(site, "index.html").read_text(encoding="utf-8")
    whole, parts = text, []
    for name, pattern in (("the module's bytes, a character each", r'<script id="press-module"[^>]*>[^<]*</script>'),
                          ("the catalogue of the page's words", r'<script id="page-words">.*?</script>'),
                          ("the module's loader", r'<script id="press-loader">.*?</script>'),
                          ("the page's script", r'<script id="page-script">.*?</script>')):
        found = re.search(pattern, text, re.S)
        if not found:
            raise SystemExit("the page has no %s where the benchmark looks for it" % name)
        parts.append((name, found.group(0)))
        text = text.replace(found.group(0), "")
    parts.sort(key=lambda part: whole.index(part[1]))
    parts.insert(0, ("the markup and style", text))
    return [(name, len(subprocess.run(["brotli", "-c", "-q", "11"], input=part.encode(), check=True,
                                      capture_output=True).stdout)) for name, part in parts]


def timed_pages(site, server, empty, work):
    """The pages timed, name -> (folder, settings, figure): the page and the
    plain-script page, opened, pressed by a person, and pressed at open; and
    the empty page."""
    folders = {name: os.path.join(work, name)
               for name in ("plain", "ours-at-open", "plain-at-open", "ours-at-paint", "plain-at-paint")}
    for folder in folders.values():
        os.makedirs(folder)
    plain = plain_copy(site, server, folders["plain"])
    drawn = "return self.drawnAt"
    loaded = ("const [n] = performance.getEntriesByType('navigation');"
              " return n && n.loadEventEnd > 0 ? n.loadEventEnd : null;")
    return {
        "ours": (site, server, OPENED), "plain": plain + (OPENED,),
        "ours, presses": (site, server, PRESSES), "plain, presses": plain + (PRESSES,),
        "ours, drawn at open": with_script(site, server, folders["ours-at-open"], PRESS_AT_OPEN, "</body>") + (drawn,),
        "plain, drawn at open": with_script(*plain, folders["plain-at-open"], PRESS_AT_OPEN, "</body>") + (drawn,),
        "empty": (empty, server, loaded),
    }, {
        "ours": with_script(site, server, folders["ours-at-paint"], PRESS_AT_PAINT, "<style>") + (PAINTED,),
        "plain": with_script(*plain, folders["plain-at-paint"], PRESS_AT_PAINT, "<style>") + (PAINTED,),
    }


def within(value, baseline, limit, slack=SLACK_MS):
    """At most LIMIT times BASELINE, or SLACK more milliseconds."""
    return value <= max(limit * baseline, baseline + slack)


def main():
    build, tool = (os.path.abspath(a) for a in sys.argv[1:3])
    site, server = os.path.join(build, "site"), os.path.join(build, "server")
    crossed = []
    with work_folder() as empty, work_folder() as work:
        pathlib.Path(empty, "index.html").write_text(
            "<!doctype html><html lang='en'><title>Empty</title></html>\n", encoding="utf-8")
        with serving(site, server) as page, browser("chromium") as chromium:
            chromium.go(page.address)
            wait_for("the page ready", lambda: chromium.run(READY))
            fetched = [urllib.parse.urlparse(n).path.lstrip("/") for n in chromium.run(
                "return performance.getEntriesByType('resource').map(e => e.name);")] + ["./"]
            raw, packed, brotli = sizes(site, fetched)
            print()

            runs = [lighthouse(tool, page.address) for _ in range(LIGHTHOUSE_RUNS)]
        pages, slow_pages = timed_pages(site, server, empty, work)
        errors = set()
        timed = {engine: visits(engine, pages, errors) for engine in ENGINES}
        slow = {link: visits("chromium", slow_pages, errors, SLOW_LOADS, link) for link in SLOW_LINKS}
        rated = {engine: visits(engine, slow_pages, errors, SLOW_LOADS, RATE_LINK) for engine in RATE_ENGINES}

    runs.sort(key=lambda run: run[0]["performance"])
    scores, timings = runs[len(runs) // 2]
    print("| Figure | Value | Target | Met |")
    print("|---|---|---|---|")

    def judge(name, value, target, met, shown):
        if not met:
            crossed.append("%s is %s, target %s" % (name, shown, target))
        print("| %s | %s | %s | %s |" % (name, shown, target, "yes" if met else "NO"))

    judge("download, gzip -9", packed, "<= %d B" % GZIP_LIMIT, packed <= GZIP_LIMIT,
          "%d B (%.1f KB; raw %.1f KB, brotli %.1f KB)" % (packed, packed / 1000, raw / 1000, brotli / 1000))
    for name, target in SCORES.items():
        judge("Lighthouse %s (mobile)" % name, scores[name], ">= %d" % target, scores[name] >= target,
              "%d (runs: %s)" % (scores[name], ", ".join(str(run[0][name]) for run in runs)))
    print("| Lighthouse first contentful paint, largest, total blocking time | %.0f ms, %.0f ms, %.0f ms | printed |"
          " - |" % tuple(timings.values()))
    median = statistics.median
    for engine, seen in timed.items():
        ours, base = median(v[1] for v in seen["ours"]), median(v[1] for v in seen["plain"])
        judge("%s: first contentful paint, the page / the plain-script page" % engine, ours / base,
              "<= %.2f or +%.1f ms (a frame)" % (OPEN_LIMIT, FRAME_MS), within(ours, base, OPEN_LIMIT, FRAME_MS),
              "%.2f (%.1f ms / %.1f ms)" % (ours / base, ours, base))
        ours, base = median(v[0] for v in seen["ours"]), median(v[0] for v in seen["plain"])
        print("| %s: idle work done (the `idle` mark), the page / the plain-script page | %.1f ms / %.1f ms"
              " | printed | - |" % (engine, ours, base))
        for name in ("ours", "plain"):
            first, later = median(v[0] for v in seen[name + ", presses"]), median(
                t for v in seen[name + ", presses"] for t in v[1:])
            label = "%s: a person's first press / the later presses, %s" % (
                engine, "the page" if name == "ours" else "the plain-script page (printed)")
            if name == "ours":
                judge(label, first / max(later, 0.001), "<= %.2f or +%.0f ms" % (PRESS_LIMIT, SLACK_MS),
                      within(first, later, PRESS_LIMIT), "%.1f ms / %.1f ms" % (first, later))
            else:
                print("| %s | %.1f ms / %.1f ms | printed | - |" % (label, first, later))
        ours, base = median(seen["ours, drawn at open"]), median(seen["plain, drawn at open"])
        print("| %s: opened to both tickets drawn, pressed at open, the page / the plain-script page"
              " | %.2f (%.1f ms / %.1f ms) | printed | - |" % (engine, ours / base, ours, base))
        # An empty page is not what a visitor would use instead: printed, not judged.
        print("| %s: an empty page loaded | %.1f ms | printed | - |" % (engine, median(seen["empty"])))
    for link, seen in slow.items():
        paint = [median(v[0] for v in seen[name]) for name in ("ours", "plain")]
        judge("chromium on %s: first contentful paint, the page / the plain-script page" % link,
              paint[0] / paint[1], "<= %.2f" % SLOW_PAINT_LIMIT, paint[0] <= SLOW_PAINT_LIMIT * paint[1],
              "%.2f (%.0f ms / %.0f ms)" % (paint[0] / paint[1], paint[0], paint[1]))
        drawn = [median(v[1] for v in seen[name]) for name in ("ours", "plain")]
        label = "chromium on %s: first paint to both tickets drawn, pressed at that paint, the page / the" \
            " plain-script page" % link
        shown = "%.0f ms / %.0f ms" % tuple(drawn)
        if link == SLOW_DRAWN_JUDGED:
            judge(label, drawn[0], "<= plain + %.0f ms" % SLOW_DRAWN_SLACK_MS,
                  drawn[0] <= drawn[1] + SLOW_DRAWN_SLACK_MS, shown)
        else:
            print("| %s | %s | printed | - |" % (label, shown))
        moved = [median(v[2] for v in seen[name]) for name in ("ours", "plain")]
        judge("chromium on %s: bytes of a first visit, the page / the plain-script page" % link,
              moved[0] / moved[1], "<= %.1f" % BYTES_LIMIT, moved[0] <= BYTES_LIMIT * moved[1],
              "%.2f (%d B / %d B)" % (moved[0] / moved[1], moved[0], moved[1]))
    for engine, seen in rated.items():
        drawn = [median(v[1] for v in seen[name]) for name in ("ours", "plain")]
        print("| %s at %s (nginx's limit_rate): first paint to both tickets drawn, pressed at that paint, the page"
              " / the plain-script page | %.0f ms / %.0f ms | aim <= %d ms, printed | %s |"
              % (engine, RATE_LINK, drawn[0], drawn[1], RATE_AIM_MS, "yes" if drawn[0] <= RATE_AIM_MS else "not yet"))
    judge("errors the pages met, in every engine", len(errors), "none", not errors,
          "; ".join(sorted(errors)) or "none")
    print()
    print("Times: medians of %d first visits per page and engine, interleaved, nginx on 127.0.0.1; on a slow link,"
          " of %d per page and link; Lighthouse: %s runs in headless Chromium, simulated mobile throttling."
          % (LOADS, SLOW_LOADS, LIGHTHOUSE_RUNS))
    print()
    print("| The page's answer in its parts, the markup first, then as sent | brotli -q 11, each part alone |")
    print("|---|---|")
    for name, size in page_parts(site):
        print("| %s | %d B |" % (name, size))
    for line in crossed:
        print("CROSSED: " + line, file=sys.stderr)
    return 1 if crossed else 0


if __name__ == "__main__":
    sys.exit(main())
