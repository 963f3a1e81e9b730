#!/usr/bin/python3
"""The service worker's cache is named after the site's content: the same
files give the same name, a change to any file kept gives a new one (which
makes a visitor's browser replace the old cache), and the licences, which
the worker does not keep, change nothing; nor does a file that the build did
not name, such as one an earlier build left. Its list, in the worker and in
the list file beside the site, holds the page's address and every file
kept, never itself, and the page only once: as its address, not by name.
Usage: worker_check.py MAKE_WORKER TEMPLATE"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from pagetools import fail


KEPT = ("index.html", "page.js", "press.wasm")


def worker(make_worker, template, site):
    """The worker's cache name and list, made of the files KEPT; fails
    where its list and the list file beside the site differ."""
    listed = site + "-files.json"
    subprocess.run([sys.executable, make_worker, template, site, listed]
                   + [os.path.join(site, name) for name in KEPT], check=True)
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as script:
        text = script.read()
    files = json.loads(re.search(r"const FILES = (\[.*?\]);", text).group(1))
    with open(listed, encoding="utf-8") as listed_file:
        if json.load(listed_file) != files:
            fail("the list file beside the site differs from the worker's list")
    return re.search(r'const CACHE = "([^"]+)";', text).group(1), files


def main():
    make_worker, template = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as work:
        site = os.path.join(work, "site")
        os.makedirs(os.path.join(site, "licenses"))
        for name, content in (("index.html", "<!doctype html>"), ("page.js", "1;"), ("press.wasm", "\0asm"),
                              ("licenses/copyright.txt", "terms")):
            with open(os.path.join(site, name), "w", encoding="utf-8") as out:
                out.write(content)
        name, files = worker(make_worker, template, site)
        if files != ["./", "page.js", "press.wasm"]:
            fail("the worker keeps %s" % files)
        copy = os.path.join(work, "copy")
        shutil.copytree(site, copy)
        if worker(make_worker, template, copy)[0] != name:
            fail("the same files, in another folder, give another cache name")
        with open(os.path.join(copy, "licenses", "copyright.txt"), "a", encoding="utf-8") as out:
            out.write(" changed")
        if worker(make_worker, template, copy)[0] != name:
            fail("a change to the licences, which are not kept, renames the cache")
        with open(os.path.join(copy, "stale.js"), "w", encoding="utf-8") as out:
            out.write("left by an earlier build")
        stale_name, stale_files = worker(make_worker, template, copy)
        if stale_name != name or "stale.js" in stale_files:
            fail("a file the build did not name is kept or renames the cache: %s" % stale_files)
        for changed_file in ("page.js", "index.html"):
            with open(os.path.join(copy, changed_file), "a", encoding="utf-8") as out:
                out.write("2;")
            changed = worker(make_worker, template, copy)[0]
            if changed == name:
                fail("a changed %s keeps the cache name %s: visitors would keep the old page"
                     % (changed_file, name))
            print("cache %s; after a change to %s, %s" % (name, changed_file, changed))
            name = changed
    print("PASS")


if __name__ == "__main__":
    main()
