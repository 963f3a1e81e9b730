#!/usr/bin/python3
"""Writes the page into SITE from the stored layout's data (LAYOUT, written
by ui/form_layout.py), the desktop entry, the program's catalogues and the
module emscripten built into PARTS (press.wasm): index.html with the
controls in their tab order, and manifest.webmanifest. The page carries all
it needs to draw, so that it opens in one answer from the server: its style
(page.css: each control at its stored place for screens as wide as the
window) and three scripts ahead of the controls, so that Start works as soon
as it shows: the page's words in every language shipped (words.js:
pageWords, language code -> context -> source -> translation; the finished
translations of what the page says), the module's loader (loader.js) and
page.js; and after the controls, last, the module's bytes. page.css and
words.js stay in PARTS too, for the tools that check them. Into SERVER go the web server's
settings for the site: nginx.conf with the headers of every answer
(nginx-headers.conf), nginx-brotli.conf where nginx has the brotli module,
and nginx-site.conf, a real host's site over HTTPS that includes them.
ICON_SIZES are the sizes of the square PNG icons the build makes,
comma-separated.
Usage: make_page.py LAYOUT DESKTOP_ENTRY SOURCE_DIR PARTS SITE SERVER ICON_SIZES TS..."""

import base64
import hashlib
import html
import json
import os
import re
import string
import sys
import xml.etree.ElementTree as ElementTree

# What an installed page shows while it opens: the page's background, the
# system colour ButtonFace, as Chromium paints it on a light scheme (a
# manifest takes no system colours).
OPENING_BACKGROUND = "#efefef"


def digest(text):
    """The source a policy allows an inline script or style by: its SHA-256 digest."""
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()


def content_security_policy(scripts, style):
    """What the page may load and run: its own scripts and style, known by
    their digests, its own files and WebAssembly, nothing from elsewhere.
    The page carries it, and so does a server that sends it."""
    return ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval' %s; style-src %s; object-src 'none';"
            " base-uri 'none'; form-action 'none'" % (" ".join(map(digest, scripts)), digest(style)))


# The bytes the HTML parser changes or may stop at in a script element's text:
# NUL (made U+FFFD), CR (made a line feed) and "<" (which can end the element).
PARSER_CHANGES = {0x00, 0x0D, 0x3C}


def module_text(module):
    """The module's bytes as the page carries them: each byte the character of
    its own code, or where the parser would change it, of its code plus 256.
    The loader keeps each character's low eight bits. The text keeps the
    module's byte boundaries, which base64 breaks: brotli sends it in about
    three quarters of base64's bytes."""
    return "".join(chr(byte + 256 if byte in PARSER_CHANGES else byte) for byte in module)


def read(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as source:
        return source.read()


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
        out.write(text)


def inline(text, element):
    """TEXT as the content of an HTML ELEMENT, which ends at its first end tag."""
    if re.search("</%s|<!--" % element, text, re.IGNORECASE):
        raise SystemExit("make_page.py: the page's %s holds what would end it early" % element)
    return text


def attribute(text):
    return html.escape(text, quote=True)


def described(name, data):
    """A control's name and description as the accessibility tree takes them."""
    return ('aria-label="%s" aria-describedby="%s-description"'
            % (attribute(data["accessibleName"]), name))


def description(name, data):
    return ('<p id="%s-description" class="description" hidden>%s</p>'
            % (name, html.escape(data["accessibleDescription"])))


def control_html(name, data):
    kind = data["class"]
    if kind == "QPushButton":
        # The first of the tab order holds the focus as the page opens.
        return '<button id="%s" type="button" autofocus>%s</button>' % (name, html.escape(data["text"]))
    if kind == "TStringGrid":
        numbers = data["numbers"]
        row = "<tr>" + "<td></td>" * numbers["columnCount"] + "</tr>"
        return ('<div id="%s" class="board"><table %s>%s</table></div>%s'
                % (name, described(name, data), row * numbers["rowCount"], description(name, data)))
    if kind == "TListBox":
        return '<ul id="%s" class="list" %s></ul>%s' % (name, described(name, data), description(name, data))
    raise SystemExit("make_page.py: no page control for %s, a %s" % (name, kind))


def placed_css(layout, form):
    """Each control at its stored place and size, and what its settings give."""
    rules = []
    for name, data in layout.items():
        if name == form:
            continue
        x, y, width, height = data["geometry"]
        rule = "left: %dpx; top: %dpx; width: %dpx; height: %dpx;" % (x, y, width, height)
        numbers = data.get("numbers", {})
        if data["class"] == "TStringGrid":
            # A cell's stored size, its grid line inside it.
            line = numbers["GridLineWidth"]
            rules.append("#%s td { width: %dpx; height: %dpx; }"
                         % (name, numbers["DefaultColWidth"] + line, numbers["DefaultRowHeight"] + line))
        if data["class"] == "TListBox":
            # As many rows of items as the box's inside holds, then the next
            # column (the columns are the list's on any screen: narrow_css).
            rows = max(1, (height - 2) // numbers["ItemHeight"])
            rule += " grid-template-rows: repeat(%d, %dpx);" % (rows, numbers["ItemHeight"])
        rules.append("#%s { %s }" % (name, rule))
    return "\n  ".join(rules)


def narrow_css(layout):
    """What each board and list keeps of its settings on any screen: the
    board's grid lines, the list's columns."""
    rules = []
    for name, data in layout.items():
        numbers = data.get("numbers", {})
        if data["class"] == "TStringGrid":
            rules.append("#%s td { border-width: 0 %dpx %dpx 0; }"
                         % (name, numbers["GridLineWidth"], numbers["GridLineWidth"]))
        if data["class"] == "TListBox":
            rules.append("#%s { grid-template-columns: repeat(%d, 1fr); }" % (name, numbers["Columns"]))
    return "\n".join(rules)


def desktop_entry(path):
    """The desktop entry's keys: Name, Comment..."""
    with open(path, encoding="utf-8") as entry:
        return dict(line.rstrip("\n").split("=", 1) for line in entry if re.match(r"^[A-Za-z]+=", line))


def compact(script):
    """SCRIPT as the page sends it: without its lines of comment, its
    indentation and its empty lines, which no browser needs. Our scripts
    hold no string or template that spans lines."""
    lines = (line.strip() for line in script.split("\n"))
    return "\n".join(line for line in lines if line and not line.startswith("//")) + "\n"


def page_sources(layout, script):
    """What the page says through the catalogues: each control's name and
    description, and every qsTranslate(context, "source") of its script."""
    wanted = {("TForm1", data[key]) for data in layout.values()
              for key in ("accessibleName", "accessibleDescription") if data.get(key)}
    for context, source in re.findall(r'qsTranslate\("(\w+)", "((?:[^"\\]|\\.)*)"\)', script):
        wanted.add((context, json.loads('"%s"' % source)))
    return wanted


def words(catalogues, wanted):
    """The finished translations of what the page says, WANTED
    ((context, source) pairs): language code -> context -> source -> text."""
    found = {"en": {}}
    for path in catalogues:
        code = re.fullmatch(r"lotto_(.+)\.ts", os.path.basename(path)).group(1)
        for context in ElementTree.parse(path).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                translation = message.find("translation")
                if translation.get("type") is None and translation.text and \
                        (name, message.findtext("source")) in wanted:
                    found.setdefault(code, {}).setdefault(name, {})[message.findtext("source")] = translation.text
    return found


def main():
    layout_path, entry_path, sources, parts, site, server = sys.argv[1:7]
    icon_sizes = [int(size) for size in sys.argv[7].split(",")]
    with open(layout_path, encoding="utf-8") as data:
        layout = json.load(data)
    form = next(iter(layout))
    window = layout[form]
    entry = desktop_entry(entry_path)
    board = next(data for data in layout.values() if data["class"] == "TStringGrid")
    values = {
        # A title's runs of spaces collapse to one: each second space is a
        # no-break space, which keeps the caption's look.
        "title": html.escape(window["title"]).replace("  ", " \u00a0"),
        "description": attribute(entry["Comment"]),
        "form": form,
        "controls": "\n".join(control_html(name, layout[name]) for name in window["tabStops"]),
        "board": board["colours"]["Base"],
        "board_text": board["colours"]["Text"],
        "width": window["geometry"][2],
        "height": window["geometry"][3],
        "kept": narrow_css(layout),
        "placed": placed_css(layout, form),
        "touch_icon": "icon-%d.png" % min(icon_sizes),
    }
    style = string.Template(read(sources, "page.css.in")).substitute(values)
    script = read(sources, "page.js")
    said = words(sys.argv[8:], page_sources(layout, script))
    page_words = "self.pageWords = %s;\n" % json.dumps(said, ensure_ascii=False, sort_keys=True)
    write(parts, "page.css", style)
    write(parts, "words.js", page_words)
    values["style"] = inline("\n" + style, "style")
    # Each script as its own element, as it was written to run, named by an
    # id for the tools that read the page.
    scripts = {name: inline("\n" + text, "script") for name, text in (
        ("page-words", page_words), ("press-loader", compact(read(sources, "loader.js"))),
        ("page-script", compact(script)))}
    values["scripts"] = "\n".join('<script id="%s">%s</script>' % item for item in scripts.items())
    with open(os.path.join(parts, "press.wasm"), "rb") as module:
        values["module"] = module_text(module.read())
    values["csp"] = content_security_policy(scripts.values(), values["style"])
    for folder, name in ((site, "index.html"), (server, "nginx.conf"), (server, "nginx-headers.conf"),
                         (server, "nginx-brotli.conf")):
        write(folder, name, string.Template(read(sources, name + ".in")).substitute(values))
    write(server, "nginx-site.conf", read(sources, "nginx-site.conf"))

    manifest = {
        "name": window["title"],
        "short_name": entry["Name"],
        "description": entry["Comment"],
        "lang": "en",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": OPENING_BACKGROUND,
        "theme_color": board["colours"]["Base"],
        "icons": [{"src": "icon-%d.png" % size, "sizes": "%dx%d" % (size, size), "type": "image/png"}
                  for size in icon_sizes] + [{"src": "icon.svg", "sizes": "any", "type": "image/svg+xml"}],
    }
    write(site, "manifest.webmanifest", json.dumps(manifest, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
