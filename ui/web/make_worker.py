#!/usr/bin/python3
"""Writes the site's service worker (sw.js.in) into SITE: it keeps the page's
address and every file of SITE but itself and the licences, under a cache
named after a digest of their names and contents.
Usage: make_worker.py TEMPLATE SITE"""

import hashlib
import json
import os
import sys

template, site = sys.argv[1:3]
files = sorted(os.path.relpath(os.path.join(folder, name), site)
               for folder, _, names in os.walk(site) for name in names)
files = [f for f in files if f != "sw.js" and not f.startswith("licenses" + os.sep)]
digest = hashlib.sha256()
for name in files:
    with open(os.path.join(site, name), "rb") as content:
        digest.update(name.encode() + b"\0" + hashlib.sha256(content.read()).digest())
with open(template, encoding="utf-8") as source:
    text = source.read().replace("@CACHE@", "vemra-lotto-" + digest.hexdigest()[:16]).replace(
        "@FILES@", json.dumps(["./"] + files))
with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as out:
    out.write(text)
