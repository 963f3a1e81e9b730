"""The browser tests' and benchmark's means: a static site served on
127.0.0.1, and Debian's Chromium driven headless through chromedriver, on a
desktop's screen or a phone's."""

import contextlib
import functools
import http.server
import os
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"

# What Chromium is started with: headless, and nothing that reaches beyond
# this machine (its background connections would only be refused).
FLAGS = ("--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-dev-shm-usage")


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class Site:
    """A folder served on 127.0.0.1 at a free port, until stopped."""

    def __init__(self, folder):
        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(_Handler, directory=folder))
        self.address = "http://127.0.0.1:%d/" % self.server.server_port
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        """The network off, as far as the page can tell: nothing answers any more."""
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


@contextlib.contextmanager
def serving(folder):
    """Serves FOLDER on 127.0.0.1 at a free port; yields the Site."""
    site = Site(folder)
    try:
        yield site
    finally:
        site.stop()


# The screens the page is tried on: a desktop's, and two phones' with touch.
DESKTOP = {"name": "desktop 1024x768", "width": 1024, "height": 768}
PHONES = ({"name": "phone 390x844", "width": 390, "height": 844, "scale": 3.0},
          {"name": "phone 320x568", "width": 320, "height": 568, "scale": 2.0})


@contextlib.contextmanager
def chromium(screen=DESKTOP, language="en-US"):
    """Headless Chromium with a new profile and its console kept, showing
    pages on SCREEN; a phone's screen has touch and its pixel ratio."""
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in FLAGS + ("--lang=" + language,):
        options.add_argument(argument)
    if "scale" in screen:
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": {
            "width": screen["width"], "height": screen["height"], "pixelRatio": screen["scale"], "touch": True}})
    else:
        options.add_argument("--window-size=%d,%d" % (screen["width"], screen["height"]))
        options.add_argument("--force-device-scale-factor=1")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses root
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        yield driver
    finally:
        driver.quit()


def wait_for(what, predicate, timeout=30.0, interval=0.05):
    """Polls PREDICATE until it gives a true value, which it returns."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(interval)
