"""The browser tests' and benchmark's means: a static site served on
127.0.0.1, Debian's Chromium driven headless through chromedriver, and what
it shows and logs."""

import contextlib
import functools
import http.server
import os
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class _Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serving(folder):
    """Serves FOLDER on 127.0.0.1 at a free port; yields the site's address."""
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(_Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_port
    finally:
        server.shutdown()
        server.server_close()


@contextlib.contextmanager
def chromium(width=900, height=600, language="en-US"):
    """Headless Chromium with its console kept. WebGL, which Qt draws with,
    comes from Chromium's software renderer: a test machine has no GPU."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--window-size=%d,%d" % (width, height),
                     "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--force-device-scale-factor=1", "--lang=" + language):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses root
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        yield driver
    finally:
        driver.quit()


def wait_for(what, predicate, timeout=60.0, interval=0.05):
    """Polls PREDICATE until it gives a true value, which it returns."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(interval)


def screenshot_png(driver):
    """The page as the user sees it, WebGL included."""
    return driver.get_screenshot_as_png()


def screen_origin(driver, selector="#screen"):
    """Where the page shows the window, in CSS pixels (one device pixel each here)."""
    rect = driver.execute_script(
        "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
        "return [Math.round(r.left), Math.round(r.top)];", selector)
    return tuple(rect)
