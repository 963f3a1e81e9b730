#!/usr/bin/python3
"""The page's size and speed, each against its limit or a baseline measured
in the same run:
- everything the page fetches (the site its service worker keeps, and the
  worker), raw and compressed with gzip -9 and brotli -q 11: at most 50 KB
  with gzip;
- Lighthouse's four scores with its mobile preset, in Debian's Chromium, the
  median of three runs: performance at least 95, the others 100;
- in each engine (Chromium, Firefox, WebKit), the time from opening the page
  to both tickets drawn, Start pressed the moment the page can draw, beside
  the time an empty page of the same server takes to load, printed, each
  the median of first visits (each load from a server on a port of its own,
  so that no cache or worker of an earlier load answers).
Usage: web_report.py BUILD_DIR LIGHTHOUSE_DIR"""

import gzip
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import (CHROMIUM, ENGINES, FLAGS, browser, chromium, copy_with_script, serving,  # noqa: E402
                     wait_for, work_folder)

GZIP_LIMIT = 50 * 1000
SCORES = {"performance": 95, "accessibility": 100, "best-practices": 100, "seo": 100}
LIGHTHOUSE_RUNS = 3
# First visits per page and engine. Chromium renders a frame between the
# page's scripts and the press in some visits and not in others: medians of
# nine visits went from 1.3 to 2.9 times the empty page, of fifteen from
# 1.55 to 1.78.
LOADS = 15

# Presses Start as soon as the page's own scripts have run, as a visitor
# quick to press would, and notes when both tickets are drawn in the page:
# the time to a drawn page, which like an empty page's load leaves out the
# frame that shows it. The measured copy of the site runs it right after
# the page's scripts, in the page as they are (a script fetched would wait
# for the network), the same in every engine.
PRESS_AT_OPEN = """
new MutationObserver((changes, observer) => {
    if (![...document.querySelectorAll('.list')].every((list) => list.children.length > 0)) return;
    observer.disconnect();
    self.drawnAt = performance.now();
}).observe(document.querySelector('main'), {childList: true, subtree: true});
document.getElementById('Button1').click();
"""


def brotli_size(path):
    return len(subprocess.run(["brotli", "-c", "-q", "11", path], check=True, capture_output=True).stdout)


def kept_files(site):
    """The worker's list of the site's files, which the build writes beside
    the site, and the worker itself."""
    files = json.loads(pathlib.Path(site, "..", "site-files.json").read_text(encoding="utf-8"))
    return files + ["sw.js"]


def sizes(site, fetched):
    print("| File the page fetches | Bytes | gzip -9 | brotli -q 11 |")
    print("|---|---|---|---|")
    totals = [0, 0, 0]
    for name in kept_files(site):
        path = os.path.join(site, "index.html" if name == "./" else name)
        content = pathlib.Path(path).read_bytes()
        row = [len(content), len(gzip.compress(content, 9)), brotli_size(path)]
        totals = [t + r for t, r in zip(totals, row)]
        print("| %s | %d | %d | %d |" % (name, *row))
    print("| all | %d | %d | %d |" % tuple(totals))
    missing = sorted(set(fetched) - set(kept_files(site)))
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


def first_visits(engine, folder, server, figure):
    """The median of FIGURE over first visits to FOLDER in ENGINE."""
    times = []
    with browser(engine) as page:
        for _ in range(LOADS):
            with serving(folder, server) as site:
                page.go(site.address)
                times.append(wait_for(figure, lambda: page.run(figure), timeout=30))
    return statistics.median(times)


def main():
    build, tool = (os.path.abspath(a) for a in sys.argv[1:3])
    site, server = os.path.join(build, "site"), os.path.join(build, "server")
    crossed = []
    with work_folder() as empty, work_folder() as work:
        pathlib.Path(empty, "index.html").write_text(
            "<!doctype html><html lang='en'><title>Empty</title></html>\n", encoding="utf-8")
        with serving(site, server) as page, chromium() as driver:
            driver.get(page.address)
            wait_for("the page ready", lambda: driver.execute_script(
                "return performance.getEntriesByName('ready').length > 0"))
            fetched = [urllib.parse.urlparse(n).path.lstrip("/") for n in driver.execute_script(
                "return performance.getEntriesByType('resource').map(e => e.name);")] + ["./"]
            raw, packed, brotli = sizes(site, fetched)
            print()

            runs = [lighthouse(tool, page.address) for _ in range(LIGHTHOUSE_RUNS)]
        measured, measured_server = copy_with_script(site, server, work, PRESS_AT_OPEN, "</body>")
        drawn_figure = "return self.drawnAt"
        loaded_figure = ("const [n] = performance.getEntriesByType('navigation');"
                         " return n && n.loadEventEnd > 0 ? n.loadEventEnd : null;")
        timings_by_engine = {engine: (first_visits(engine, measured, measured_server, drawn_figure),
                                      first_visits(engine, empty, server, loaded_figure)) for engine in ENGINES}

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
    # An empty page is not what a visitor would use instead: printed, not judged.
    for engine, (drawn, loaded) in timings_by_engine.items():
        print("| %s: page opened to both tickets drawn / an empty page loaded | %.2f (%.0f ms / %.0f ms) |"
              " printed | - |" % (engine, drawn / loaded, drawn, loaded))
    print()
    print("Times: medians of %d first visits per page and engine, nginx on 127.0.0.1; Lighthouse: %s runs"
          " in headless Chromium, simulated mobile throttling." % (LOADS, LIGHTHOUSE_RUNS))
    for line in crossed:
        print("CROSSED: " + line, file=sys.stderr)
    return 1 if crossed else 0


if __name__ == "__main__":
    sys.exit(main())
