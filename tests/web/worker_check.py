#!/usr/bin/python3
"""The service worker's cache is named after the site's content: the same
files give the same name, a change to any file kept gives a new one (which
makes a visitor's browser replace the old cache), and the licences, which
the worker does not keep, change nothing. Its list holds the page's address
and every file kept, never itself.
Usage: worker_check.py MAKE_WORKER TEMPLATE"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def worker(make_worker, template, site):
    subprocess.run(["/usr/bin/python3", make_worker, template, site], check=True)
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as script:
        text = script.read()
    return (re.search(r'const CACHE = "([^"]+)";', text).group(1),
            json.loads(re.search(r"const FILES = (\[.*?\]);", text).group(1)))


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
        if files != ["./", "index.html", "page.js", "press.wasm"]:
            fail("the worker keeps %s" % files)
        copy = os.path.join(work, "copy")
        shutil.copytree(site, copy)
        if worker(make_worker, template, copy)[0] != name:
            fail("the same files, in another folder, give another cache name")
        with open(os.path.join(copy, "licenses", "copyright.txt"), "a", encoding="utf-8") as out:
            out.write(" changed")
        if worker(make_worker, template, copy)[0] != name:
            fail("a change to the licences, which are not kept, renames the cache")
        with open(os.path.join(copy, "page.js"), "a", encoding="utf-8") as out:
            out.write("2;")
        changed = worker(make_worker, template, copy)[0]
        if changed == name:
            fail("a changed page.js keeps the cache name %s: visitors would keep the old page" % name)
        print("cache %s; after a change to page.js, %s" % (name, changed))
    print("PASS")


if __name__ == "__main__":
    main()
