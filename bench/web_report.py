#!/usr/bin/python3
"""The page's size and speed, each against its limit or its baseline measured
in the same run: everything the page fetches, raw and compressed with gzip
(at most 6 MiB compressed); and the time from opening the page to the window
drawn, against an empty Qt for WebAssembly window of the same size built with
the same Qt, the two loaded alternately in one headless Chromium with its
cache off, as on a first visit (at most twice as long).

Usage: web_report.py BUILD_DIR"""

import gzip
import os
import pathlib
import statistics
import struct
import sys
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import chromium, serving, wait_for  # noqa: E402

ROUNDS = 9
SITES = (("program", "site/"), ("empty", "bench/web/site/"))
GZIP_LIMIT = 6 * 1024 * 1024
RATIO_LIMIT = 2.0


def pixel(driver, x, y):
    """The colour of one pixel of the page, from a 1x1 PNG screenshot."""
    png = __import__("base64").b64decode(driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "clip": {"x": x, "y": y, "width": 1, "height": 1, "scale": 1}})["data"])
    chunks, offset = {}, 8
    while offset < len(png):
        length, kind = struct.unpack(">I4s", png[offset:offset + 8])
        chunks[kind] = chunks.get(kind, b"") + png[offset + 8:offset + 8 + length]
        offset += 12 + length
    # One pixel, one row: whatever its filter, the bytes after it are the pixel.
    return tuple(zlib.decompress(chunks[b"IDAT"])[1:4])


def canvas_centre(driver):
    return driver.execute_script(
        "const c = document.getElementById('screen');"
        "if (c.offsetParent === null) return null;"
        "const r = c.getBoundingClientRect();"
        "return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];")


def drawn_colour(driver, url):
    """What the window's centre shows once it is drawn: the window's background."""
    driver.get(url)
    centre = wait_for("the window", lambda: canvas_centre(driver))
    time.sleep(2)
    return centre, pixel(driver, *centre)


def time_to_drawn(driver, url, centre, colour):
    driver.get("about:blank")
    started = time.perf_counter()
    driver.execute_cdp_cmd("Page.navigate", {"url": url})
    wait_for("the window drawn", lambda: pixel(driver, *centre) == colour, timeout=60, interval=0)
    return (time.perf_counter() - started) * 1000


def fetched(driver, build, url):
    """Every file the page fetched, as paths in the build tree."""
    driver.get(url)
    wait_for("the window", lambda: canvas_centre(driver))
    names = [url] + driver.execute_script(
        "return performance.getEntriesByType('resource').map(e => e.name);")
    paths = []
    for name in names:
        path = urllib.parse.urlparse(name).path
        path = path + "index.html" if path.endswith("/") else path
        paths.append(os.path.join(build, path.lstrip("/")))
    return sorted(set(paths))


def main():
    build = os.path.abspath(sys.argv[1])
    crossed = []
    with serving(build) as address, chromium() as driver:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        urls = {name: address + path for name, path in SITES}

        files = fetched(driver, build, urls["program"])
        print("| File the page fetches | Bytes | gzip -9 |")
        print("|---|---|---|")
        raw = packed = 0
        for path in files:
            content = pathlib.Path(path).read_bytes()
            size = len(gzip.compress(content, 9))
            raw, packed = raw + len(content), packed + size
            print("| %s | %d | %d |" % (os.path.relpath(path, build), len(content), size))
        print("| all | %d (%.2f MiB) | %d (%.2f MiB) |" % (raw, raw / 2**20, packed, packed / 2**20))
        print()

        baseline = sum(len(gzip.compress(pathlib.Path(path).read_bytes(), 9))
                       for path in fetched(driver, build, urls["empty"]))
        targets = {name: drawn_colour(driver, url) for name, url in urls.items()}
        times = {name: [] for name in urls}
        for _ in range(ROUNDS):
            for name, url in urls.items():
                times[name].append(time_to_drawn(driver, url, *targets[name]))
    medians = {name: statistics.median(values) for name, values in times.items()}

    print("| Figure | Median |")
    print("|---|---|")
    print("| page opened to window drawn, vemra-lotto | %.0f ms |" % medians["program"])
    print("| page opened to window drawn, empty window | %.0f ms |" % medians["empty"])
    print("| download, gzip -9, empty window | %.2f MiB |" % (baseline / 2**20))
    print()
    checks = [("download, gzip -9 (MiB)", packed / 2**20, GZIP_LIMIT / 2**20),
              ("window drawn / empty window drawn", medians["program"] / medians["empty"], RATIO_LIMIT)]
    print("| Figure | Value | Target | Met |")
    print("|---|---|---|---|")
    for name, value, limit in checks:
        met = value <= limit
        if not met:
            crossed.append("%s is %.2f, limit %.2f" % (name, value, limit))
        print("| %s | %.2f | <= %.2f | %s |" % (name, value, limit, "yes" if met else "NO"))
    print()
    print("Medians of %d alternating loads per page, cache off, in headless Chromium." % ROUNDS)
    for line in crossed:
        print("CROSSED: " + line, file=sys.stderr)
    return 1 if crossed else 0


if __name__ == "__main__":
    sys.exit(main())
