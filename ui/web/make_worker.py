#!/usr/bin/python3
"""Writes the site's service worker (sw.js.in) into SITE: it keeps the page's
address and the FILES of SITE that the build made, under a cache named after
a digest of their names and contents; what else lies in SITE (a file an
earlier build left) is neither kept nor counted. The page, index.html, is
kept once, as its address: the worker answers for it by name from there. LIST gets the worker's list
of names as JSON, for the tools that measure or check the site.
Usage: make_worker.py TEMPLATE SITE LIST FILE..."""

import hashlib
import json
import os
import sys

template, site, listed = sys.argv[1:4]
files = sorted(os.path.relpath(path, site) for path in sys.argv[4:])
digest = hashlib.sha256()
for name in files:
    with open(os.path.join(site, name), "rb") as content:
        digest.update(name.encode() + b"\0" + hashlib.sha256(content.read()).digest())
kept = ["./"] + [name for name in files if name != "index.html"]
with open(template, encoding="utf-8") as source:
    text = source.read().replace("@CACHE@", "vemra-lotto-" + digest.hexdigest()[:16]).replace(
        "@FILES@", json.dumps(kept))
with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as out:
    out.write(text)
with open(listed, "w", encoding="utf-8") as out:
    json.dump(kept, out)
