"""What the browser tests know of the engines and the screens they try, in
one place and without Selenium: the engines, the screens, and the one table
of what an engine cannot do (CANNOT), which the page's test skips there and
docs/testing.md shows. Run on its own, it prints that table as the docs show it."""

ENGINES = ("chromium", "firefox", "webkit")
# What an engine cannot do, and why: the page's test skips each such check
# there, with the reason; docs/testing.md's table is made from this one.
CANNOT = {
    "accessibility tree": ('The accessibility tree\'s names, "12, drawn" and never "XX"', ("firefox", "webkit"),
                           "read through Chromium's DevTools protocol; in Firefox, Orca hears them"
                           " (`orca_page.py`)"),
    "installable": ("Installable", ("firefox", "webkit"), "only Chromium tells whether a page can be installed"),
    "touch": ("Touch events and the phone's pixel ratio", ("webkit",),
              "WebKitWebDriver emulates neither: the tap comes as a click, at a ratio of 1"),
    "languages": ("Several languages at once", ("webkit",),
                  "WebKit tells a page one language, the locale's: one language alone is tried"),
    "console": ("The console's errors", ("webkit",),
                "WebKitWebDriver hands over no console: the page's own watch of its errors is all"),
    "watch from start": ("Watching errors, CSP violations and draws from before the page's scripts", ("webkit",),
                         "WebDriver classic runs no script before a page's own: they are watched from the load on"),
    "horde": ("A horde of gremlins.js's random events", ("webkit",),
              "WebKitWebDriver fails its own script calls while the horde runs, about one run in ten here"
              " (no answer, or 'Could not parse script result'); by hand it finds what it should"),
    "paint early": ("A press before the page has come whole, on a slow link", ("webkit",),
                    "WebKit holds its first paint until the page has come whole (Start and two empty boards are"
                    " too little for it to paint sooner): there the check asks that a press at that paint draws"
                    " at once, each press its own draw"),
    "trust authority": ("The page over HTTPS, from a test's own certificate authority", ("chromium", "webkit"),
                        "only Firefox's profile is told to trust it (`certutil`); `server_check.py` checks"
                        " the HTTPS answers with Python's client"),
}


def cannot(engine, check):
    """Why ENGINE cannot do CHECK (a key of CANNOT), or None where it can."""
    _, engines, why = CANNOT[check]
    return why if engine in engines else None


def cannot_table():
    """CANNOT as docs/testing.md shows it: a Markdown table."""
    names = {"chromium": "Chromium", "firefox": "Firefox", "webkit": "WebKit"}
    rows = ["| Check | Left out in | Why |", "|---|---|---|"]
    rows += ["| %s | %s | %s |" % (check, ", ".join(names[e] for e in engines), why)
             for check, engines, why in CANNOT.values()]
    return "\n".join(rows) + "\n"


# The screens the page is tried on: a desktop's, and two phones' with touch.
DESKTOP = {"name": "desktop 1024x768", "width": 1024, "height": 768}
PHONES = ({"name": "phone 390x844", "width": 390, "height": 844, "scale": 3.0},
          {"name": "phone 320x568", "width": 320, "height": 568, "scale": 2.0})


def is_phone(screen):
    """Whether SCREEN is a phone's: touch, and a pixel ratio of its own."""
    return "scale" in screen


if __name__ == "__main__":
    print(cannot_table(), end="")
