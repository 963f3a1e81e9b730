"""What the page's tests, its screen reader's test and the benchmark share:
the script that tells the page ready, the announcement of both tickets in a
language, the catalogues' words, the site's list of files, a copy of the
site with its page edited, and the failure report of a check run as a
plain script."""

import json
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

PAGE_SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "web")
sys.path.insert(0, PAGE_SOURCES)
import make_page  # noqa: E402 - from ui/web, found through the sys.path line above

# True once the page can draw: its script marks the moment.
READY = "return performance.getEntriesByName('ready').length > 0"
# The policy's list of scripts, which an added script joins by its digest.
SCRIPTS_POLICY = "script-src 'self'"


def fail(message):
    """A plain script's check failed: says what, and ends it with status 1."""
    print("FAIL: " + message)
    sys.exit(1)


def catalogue(path):
    """The finished translations of a catalogue: (context, source) -> text."""
    words = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation.get("type") is None and translation.text:
                words[(context.findtext("name"), message.findtext("source"))] = translation.text
    return words


def translator(translations, code):
    """The page's words in the language CODE: tr(context, source); English where it has none."""
    path = os.path.join(translations, "lotto_%s.ts" % code)
    words = catalogue(path) if os.path.exists(path) else {}
    return lambda context, source: words.get((context, source), source)


def announced(tr, tickets):
    """What the page announces after a press that drew TICKETS (numbers), in tr's language."""
    return tr("TForm1", "Ticket 1: %1. Ticket 2: %2.").replace(
        "%1", ", ".join(map(str, tickets[0]))).replace("%2", ", ".join(map(str, tickets[1])))


def site_files(site_dir):
    """The site's files as its service worker keeps them, which the build
    lists beside the site: the page by its address, "./"."""
    with open(os.path.join(site_dir, "..", "site-files.json"), encoding="utf-8") as listed:
        return json.load(listed)


def served_files(site_dir):
    """The site's files as the worker keeps them, and the worker itself."""
    return site_files(site_dir) + ["sw.js"]


def edited_site(site_dir, work, edit, server=None, script=None, new_worker=False):
    """A copy of SITE_DIR in WORK whose page is EDIT(text), with its
    compressed copies made again by the build's own tool. With SCRIPT, the
    page's policy allows that inline script too, in the page and in a copy
    of the SERVER's settings. With NEW_WORKER, the worker and its cache name
    are made again, as a new build makes them. Returns the site's folder and
    the settings' (SERVER itself where they are not copied)."""
    folder = os.path.join(work, "site-copy")
    shutil.copytree(site_dir, folder)
    index = os.path.join(folder, "index.html")
    with open(index, encoding="utf-8") as page:
        text = edit(page.read())
    settings = server
    if script is not None:
        if SCRIPTS_POLICY not in text:
            raise AssertionError("the page's policy has no %r to add a script to" % SCRIPTS_POLICY)
        allowed = "%s %s" % (SCRIPTS_POLICY, make_page.digest(script))
        text = text.replace(SCRIPTS_POLICY, allowed)
        settings = os.path.join(work, "server-copy")
        shutil.copytree(server, settings)
        for name in os.listdir(settings):
            path = os.path.join(settings, name)
            with open(path, encoding="utf-8") as data:
                conf = data.read()
            with open(path, "w", encoding="utf-8") as data:
                data.write(conf.replace(SCRIPTS_POLICY, allowed))
    with open(index, "w", encoding="utf-8") as page:
        page.write(text)
    compressed = [index]
    if new_worker:
        files = [os.path.join(folder, name) for name in site_files(site_dir) if name != "./"]
        subprocess.run([sys.executable, os.path.join(PAGE_SOURCES, "make_worker.py"),
                        os.path.join(PAGE_SOURCES, "sw.js.in"), folder, os.path.join(work, "new-files.json")]
                       + files, check=True)
        compressed.append(os.path.join(folder, "sw.js"))
    subprocess.run([sys.executable, os.path.join(PAGE_SOURCES, "compress_site.py"), shutil.which("brotli")]
                   + compressed, check=True)
    return folder, settings


def with_script(site_dir, server, work, script, before):
    """A copy of the site whose page runs SCRIPT inline just BEFORE the
    given text, allowed by the policy: (site, settings)."""
    def edit(text):
        if before not in text:
            raise AssertionError("the page has no %r to add a script before" % before)
        return text.replace(before, "<script>%s</script>\n%s" % (script, before), 1)
    return edited_site(site_dir, work, edit, server, script=script)
