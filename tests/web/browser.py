"""The browser tests' and benchmark's browsers: three engines driven
through WebDriver, each on a desktop's screen or a phone's (engines.py):
Debian's Chromium (chromedriver), Firefox ESR (its own WebDriver BiDi agent)
and WebKitGTK (WebKitWebDriver and its MiniBrowser, on a display of its own).
Every engine answers the same few calls (Page); what only one engine can do
is asked of it by name, and what an engine cannot do is in one table
(engines.CANNOT). The site they show is served by server.py."""

import base64
import contextlib
import glob
import inspect
import json
import os
import shutil
import queue
import subprocess
import tempfile
import threading
import warnings

import websocket
from engines import DESKTOP, cannot, is_phone
from selenium import webdriver
from selenium.common import exceptions
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.remote.command import Command
from selenium.webdriver.remote.remote_connection import RemoteConnection
from server import end, wait_for

# Selenium waits for a driver's answer for ever: a driver that never gives
# one (WebKitWebDriver once, on a busy machine) held the check until ctest's
# limit, saying nothing. Each call now fails after two minutes, far past any
# call's time, with the call and its place in the check.
if hasattr(RemoteConnection, "set_timeout"):
    RemoteConnection.set_timeout(120)

CHROMIUM = "/usr/bin/chromium"
FIREFOX = "/usr/bin/firefox-esr"
# WebKitGTK's own browser, in the library's folder of this machine's architecture.
MINIBROWSER = next(iter(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser")), "MiniBrowser")
WEBKITDRIVER = "/usr/bin/WebKitWebDriver"
# A driver's "no answer in time", as Debian 12's Selenium and later ones name it.
NO_ANSWER = (exceptions.TimeoutException, getattr(exceptions, "ScriptTimeoutException", exceptions.TimeoutException))
# How long poll() waits for a driver's answer to a reading before asking again.
POLL_ANSWER_S = 15

# What Chromium is started with: headless, and nothing that reaches beyond
# this machine (its background connections would only be refused).
FLAGS = ("--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-dev-shm-usage")


class Page:
    """One engine's browser showing one tab: the calls every engine answers."""

    engine = None

    def run(self, body, *args):
        """Runs the function BODY (which may return a promise) with ARGS; its result."""
        raise NotImplementedError

    def poll(self, body, *args):
        """run(), or None where the engine's driver gave no answer in time, as
        WebKitWebDriver now and then does on a page just loaded on a busy
        machine: for a reading that is asked again, never for an action."""
        return self.run(body, *args)

    def actions(self, sources):
        """Performs W3C WebDriver input SOURCES, and releases what they hold."""
        raise NotImplementedError

    def go(self, address):
        raise NotImplementedError

    def reload(self):
        raise NotImplementedError

    def screenshot(self, path):
        """Saves what the page shows, once the frames after the last change are drawn."""
        self.run("return new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")
        self._screenshot(path)

    def _screenshot(self, path):
        raise NotImplementedError

    def preload(self, source):
        """Runs SOURCE in each new document before its own scripts; nothing
        where the engine cannot (CANNOT's "watch from start")."""

    def errors(self):
        """The console's errors so far, where the engine hands them over."""
        raise NotImplementedError

    def clipboard(self):
        """The text the system's clipboard holds, as the engine hands it over."""
        return self.run("return navigator.clipboard.readText()")

    def set_clipboard(self, text):
        """Puts TEXT on the system's clipboard, as another program would."""
        self.run("return navigator.clipboard.writeText(arguments[0])", text)

    def allow_clipboard(self, address):
        pass

    # Input as a user gives it, the same on every engine.
    def keys(self, *keys):
        self.actions([{"type": "key", "id": "keyboard", "actions": [
            action for key in keys for action in ({"type": "keyDown", "value": key},
                                                  {"type": "keyUp", "value": key})]}])

    def chord(self, modifier, key):
        self.actions([{"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": modifier}, {"type": "keyDown", "value": key},
            {"type": "keyUp", "value": key}, {"type": "keyUp", "value": modifier}]}])

    def _pointer(self, kind, x, y):
        self.actions([{"type": "pointer", "id": kind, "parameters": {"pointerType": kind}, "actions": [
            {"type": "pointerMove", "x": round(x), "y": round(y), "duration": 0},
            {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def click(self, x, y):
        self._pointer("mouse", x, y)

    def tap(self, x, y):
        self._pointer("touch", x, y)

    def centre(self, element_id):
        return self.run("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                        " return [r.left + r.width / 2, r.top + r.height / 2];", element_id)

    @property
    def title(self):
        return self.run("return document.title")


class _Selenium(Page):
    def __init__(self, driver):
        self.driver = driver

    def run(self, body, *args):
        return self.driver.execute_script(body, *args)

    def poll(self, body, *args):
        # A reading whose answer does not come in POLL_ANSWER_S is asked
        # again, with a warning that pytest's summary shows: WebKitWebDriver
        # on Debian 13 once never answered one, on a busy machine.
        answer = queue.Queue()

        def read():
            try:
                answer.put((self.run(body, *args), None))
            except NO_ANSWER:
                answer.put((None, None))
            except Exception as error:  # handed to the check's thread
                answer.put((None, error))
        threading.Thread(target=read, daemon=True).start()
        try:
            value, error = answer.get(timeout=POLL_ANSWER_S)
        except queue.Empty:
            warnings.warn("%s's driver gave a reading no answer in %d s: it was asked again"
                          % (self.engine, POLL_ANSWER_S))
            return None
        if error is not None:
            raise error
        return value

    def actions(self, sources):
        self.driver.execute(Command.W3C_ACTIONS, {"actions": sources})
        self.driver.execute(Command.W3C_CLEAR_ACTIONS)

    def go(self, address):
        self.driver.get(address)

    def reload(self):
        self.driver.refresh()

    def _screenshot(self, path):
        self.driver.save_screenshot(path)


class _Chromium(_Selenium):
    engine = "chromium"

    def preload(self, source):
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def allow_clipboard(self, address):
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": address.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})


def _chromium(screen, language, webassembly, early):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    if early:
        options.page_load_strategy = "none"
    for argument in FLAGS + ("--lang=" + language.split(",")[0],):
        options.add_argument(argument)
    if is_phone(screen):
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": {
            "width": screen["width"], "height": screen["height"], "pixelRatio": screen["scale"], "touch": True}})
    else:
        options.add_argument("--window-size=%d,%d" % (screen["width"], screen["height"]))
        options.add_argument("--force-device-scale-factor=1")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses root
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    page = _Chromium(webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options))
    if not webassembly:
        page.preload("delete self.WebAssembly;")
    return page, page.driver.quit


class _WebKit(_Selenium):
    engine = "webkit"

    def __init__(self, driver, display):
        super().__init__(driver)
        self.display = display

    def errors(self):
        # WebKitWebDriver hands over no console: the page's own watch is all.
        return []

    def clipboard(self):
        # WebKit hands the clipboard to a page only on a user's gesture; it is the display's.
        return subprocess.run(["xclip", "-display", self.display, "-selection", "clipboard", "-o"],
                              capture_output=True, text=True, check=False).stdout

    def set_clipboard(self, text):
        # xclip keeps the text until another program takes the clipboard.
        subprocess.run(["xclip", "-display", self.display, "-selection", "clipboard", "-i"], input=text,
                       text=True, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


@contextlib.contextmanager
def _display():
    """A display of its own on Xvfb, as WebKitGTK needs one: its name. Each
    browser has a fresh one: on a display that outlived an earlier
    MiniBrowser (a session's, kept without reset), each start waited 16 s."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as answer:
        number = answer.readline().strip()
    try:
        if not number:
            raise AssertionError("Xvfb did not start")
        yield ":" + number
    finally:
        server.terminate()
        server.wait()


# MiniBrowser's toolbar would keep its window wider than a small phone's
# screen; this lets it shrink, so that the page's viewport can be 320 wide.
_GTK_CSS = "toolbar, toolbar *, entry, button { min-width: 0; min-height: 0; padding: 0; margin: 0; }\n"


def _locale(tag):
    """The installed UTF-8 locale for the language TAG ("fr-CH", "sv")."""
    wanted = tag.strip().replace("-", "_").lower()
    installed = subprocess.run(["locale", "-a"], capture_output=True, text=True, check=True).stdout.split()
    for name in installed:
        base, _, charset = name.partition(".")
        if charset.lower() in ("utf8", "utf-8") and (base.lower() == wanted or base.lower().startswith(wanted + "_")):
            return base + ".UTF-8"
    raise AssertionError("no UTF-8 locale of %s is installed: WebKit takes its language from the locale" % tag)


def _webkit(screen, language, webassembly, stack, early):
    from selenium.webdriver.webkitgtk.options import Options
    home = tempfile.mkdtemp(prefix="lotto-webkit-")
    # WebKit's helper processes may write their caches a moment after the
    # browser has quit: remove the home once they are done with it.
    stack.callback(lambda: wait_for("WebKit's home removed", lambda: shutil.rmtree(home, ignore_errors=True)
                                    or not os.path.exists(home), timeout=10))
    display = stack.enter_context(_display())
    os.makedirs(os.path.join(home, "gtk-3.0"))
    with open(os.path.join(home, "gtk-3.0", "gtk.css"), "w", encoding="utf-8") as css:
        css.write(_GTK_CSS)
    # WebKit tells a page one language, the locale's: the first preference.
    locale = _locale(language.split(",")[0])
    # A home of its own, and no session bus: nothing of this machine's desktop.
    environment = {"DISPLAY": display, "XDG_CONFIG_HOME": home, "XDG_CACHE_HOME": home, "XDG_DATA_HOME": home,
                   "XDG_RUNTIME_DIR": home, "DBUS_SESSION_BUS_ADDRESS": "disabled:", "GDK_BACKEND": "x11",
                   "LC_ALL": locale}
    if not webassembly:
        environment["JSC_useWasm"] = "0"
    saved = {name: os.environ.get(name) for name in list(environment) + ["WAYLAND_DISPLAY"]}
    os.environ.update(environment)
    os.environ.pop("WAYLAND_DISPLAY", None)
    options = Options()
    options.binary_location = MINIBROWSER
    options.add_argument("--automation")
    if early:
        options.page_load_strategy = "none"
    try:
        if "service" in inspect.signature(webdriver.WebKitGTK.__init__).parameters:
            # Selenium 4.10 on (Debian 13) takes the driver as a service.
            from selenium.webdriver.webkitgtk.service import Service as WebKitService
            driver = webdriver.WebKitGTK(options=options, service=WebKitService(executable_path=WEBKITDRIVER))
        else:
            driver = webdriver.WebKitGTK(options=options, executable_path=WEBKITDRIVER,
                                         service_log_path=os.path.join(home, "driver.log"))
    finally:
        for name, value in saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
    page = _WebKit(driver, display)
    # The window's size is not its viewport's: the toolbar is added.
    driver.set_window_size(screen["width"], screen["height"])
    inner = page.run("return [innerWidth, innerHeight]")
    driver.set_window_size(2 * screen["width"] - inner[0], 2 * screen["height"] - inner[1])
    # With no window manager the focus follows the pointer, which starts at
    # the screen's centre, outside a phone-sized window: move it inside.
    subprocess.run(["xdotool", "mousemove", "--sync", "10", "10"], env={**os.environ, "DISPLAY": display},
                   check=True)
    return page, driver.quit


class _Firefox(Page):
    """Firefox ESR through its own WebDriver BiDi agent: no driver between."""

    engine = "firefox"

    def __init__(self, port, early=False):
        self.wait = "none" if early else "complete"
        self.socket = wait_for("Firefox's remote agent", lambda: self._connect(port), timeout=60)
        self.next = 0
        self.logged = []
        self.call("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": False}})
        self.call("session.subscribe", events=["log.entryAdded"])
        # The window Firefox opens with never has the system's focus, so keys
        # would reach the page without acting as a user's do; a window opened
        # now has it.
        first = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.context = self.call("browsingContext.create", type="window")["context"]
        self.call("browsingContext.close", context=first)

    @staticmethod
    def _connect(port):
        try:
            return websocket.create_connection("ws://127.0.0.1:%d/session" % port, suppress_origin=True,
                                               timeout=120)
        except OSError:
            return None

    def call(self, method, **params):
        self.next += 1
        self.socket.send(json.dumps({"id": self.next, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("method") == "log.entryAdded":
                self.logged.append(message["params"])
            elif message.get("id") == self.next:
                if message.get("type") == "error":
                    raise AssertionError("Firefox: %s: %s %s" % (method, message["error"], message.get("message")))
                return message["result"]

    def run(self, body, *args):
        result = self.call("script.callFunction", functionDeclaration=(
            "async function() { const value = await (function() { %s }).apply(this, arguments);"
            " return value === undefined ? 'null' : JSON.stringify(value); }" % body),
            arguments=[_remote(a) for a in args], target={"context": self.context}, awaitPromise=True)
        if result["type"] == "exception":
            raise AssertionError("Firefox: the script failed: %s" % result["exceptionDetails"]["text"])
        return json.loads(result["result"]["value"])

    def actions(self, sources):
        self.call("input.performActions", context=self.context, actions=sources)
        self.call("input.releaseActions", context=self.context)

    def go(self, address):
        self.call("browsingContext.navigate", context=self.context, url=address, wait=self.wait)

    def reload(self):
        self.call("browsingContext.reload", context=self.context, wait="complete")

    def _screenshot(self, path):
        data = self.call("browsingContext.captureScreenshot", context=self.context)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def preload(self, source):
        self.call("script.addPreloadScript", functionDeclaration="() => { %s }" % source)

    def errors(self):
        self.call("session.status")  # takes in what was logged so far
        return ["%s: %s" % (e.get("type"), e.get("text")) for e in self.logged if e.get("level") == "error"]

    def viewport(self, screen):
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": screen["width"], "height": screen["height"]},
                  devicePixelRatio=screen.get("scale", 1))


def _remote(value):
    """VALUE as a WebDriver BiDi local value."""
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if value is None:
        return {"type": "null"}
    return {"type": "string", "value": str(value)}


# Firefox's settings for a test: the page may read the clipboard it wrote,
# phones' touch events, and nothing that reaches beyond this machine.
_FIREFOX_PREFS = {
    "dom.events.testing.asyncClipboard": True,
    "dom.w3c_touch_events.enabled": 1,
    "browser.shell.checkDefaultBrowser": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "app.update.disabledForTesting": True,
    "browser.safebrowsing.update.enabled": False,
}


def _trust(profile, authority):
    """Firefox's new PROFILE trusts AUTHORITY to name web sites, as an
    administrator's own authority is trusted (Debian's libnss3-tools)."""
    database = "sql:" + profile
    for command in (["-N", "--empty-password"], ["-A", "-n", "vemra Lotto test authority", "-t", "C,,",
                                                 "-i", authority.ca]):
        subprocess.run(["certutil", "-d", database] + command, check=True, capture_output=True)


def _agent_port(profile):
    """The port Firefox's remote agent listens on, once it has written it in
    PROFILE: on port 0 Firefox takes one no other process holds, where a port
    picked free beforehand may be taken by another before Firefox binds it."""
    try:
        with open(os.path.join(profile, "WebDriverBiDiServer.json"), encoding="utf-8") as written:
            return json.load(written)["ws_port"]
    except (OSError, ValueError, KeyError):
        return None


def _firefox(screen, language, webassembly, stack, headless=True, trust=None, early=False):
    profile = stack.enter_context(tempfile.TemporaryDirectory(prefix="lotto-firefox-"))
    if trust:
        _trust(profile, trust)
    prefs = dict(_FIREFOX_PREFS, **{"intl.accept_languages": language})
    if is_phone(screen):
        prefs["ui.useOverlayScrollbars"] = 1  # as a phone's scrollbars are
    if not webassembly:
        prefs["javascript.options.wasm"] = False
    with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as out:
        for name, value in prefs.items():
            out.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
    log = stack.enter_context(open(os.path.join(profile, "firefox.log"), "w", encoding="utf-8"))
    process = subprocess.Popen([FIREFOX] + (["--headless"] if headless else []) + [
                                "--no-remote", "--profile", profile,
                                "--remote-debugging-port=0", "--remote-allow-hosts=127.0.0.1"],
                               stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                               env=dict(os.environ, **({"MOZ_HEADLESS": "1"} if headless else {})))

    def quit():
        try:
            page.call("session.end")
        except Exception:
            pass  # it is ending either way
        end(process)
    try:
        page = _Firefox(wait_for("Firefox's remote agent", lambda: _agent_port(profile), timeout=60), early)
    except BaseException:
        process.kill()
        process.wait()
        raise
    if headless:
        page.viewport(screen)
    return page, quit


@contextlib.contextmanager
def browser(engine, screen=DESKTOP, language="en-US", webassembly=True, on_display=False, trust=None, early=False):
    """ENGINE's browser with a new profile, showing pages on SCREEN in a
    browser whose language preferences are LANGUAGE (comma-separated); a
    phone's screen has touch and its pixel ratio where the engine emulates
    them. Without WEBASSEMBLY, pages find no WebAssembly. ON_DISPLAY, Firefox
    opens its window on this process's display, as a screen reader needs.
    Firefox trusts the certificate Authority TRUST besides Debian's. EARLY,
    go() returns as soon as the page starts to load, so that a test acts on
    a page still on its way."""
    why = cannot(engine, "trust authority")
    if trust and why:
        raise ValueError("%s cannot be told to trust a test's authority: %s" % (engine, why))
    with contextlib.ExitStack() as stack:
        if engine == "chromium":
            page, quit = _chromium(screen, language, webassembly, early)
        elif engine == "firefox":
            page, quit = _firefox(screen, language, webassembly, stack, headless=not on_display, trust=trust,
                                  early=early)
        elif engine == "webkit":
            page, quit = _webkit(screen, language, webassembly, stack, early)
        else:
            raise ValueError("no engine " + engine)
        try:
            yield page
        finally:
            quit()
