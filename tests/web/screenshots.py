#!/usr/bin/python3
"""The page's pictures in docs/: in Chromium, on a desktop's screen a little
wider than the window (web.png) and on a phone's of 390 by 844 (web-phone.png),
each after a press of Start, the site served as the tests serve it.
Usage: screenshots.py SITE SERVER DOCS"""

import os
import sys

from browser import browser
from pagetools import READY
from server import serving, wait_for

SHOTS = (("web.png", {"name": "desktop 760x420", "width": 760, "height": 420}),
         ("web-phone.png", {"name": "phone 390x844", "width": 390, "height": 844}))


def main():
    site_dir, server, docs = sys.argv[1:4]
    with serving(site_dir, server) as site:
        for name, screen in SHOTS:
            with browser("chromium", screen) as page:
                # The picture's size exactly: a window's would leave its frame out.
                page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": screen["width"], "height": screen["height"], "deviceScaleFactor": 1,
                    "mobile": screen["width"] < 696})
                page.go(site.address)
                wait_for("the page ready", lambda: page.run(READY))
                page.click(*page.centre("Button1"))
                wait_for("both tickets drawn", lambda: page.run(
                    "return [...document.querySelectorAll('.list')].every(l => l.children.length === 7)"))
                page.run("document.activeElement.blur()")
                page.screenshot(os.path.join(docs, name))
            print("wrote docs/" + name)


if __name__ == "__main__":
    main()
