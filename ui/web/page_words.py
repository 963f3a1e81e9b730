#!/usr/bin/python3
"""Writes the web page's words in every language shipped, from the program's
catalogues, as a script that sets pageWords: language code -> context ->
source -> translation (finished translations of the WebPage context only).
English, the source language, is there with no words: it keeps the sources.
Usage: page_words.py OUTPUT TS..."""

import json
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

words = {"en": {}}
for path in sys.argv[2:]:
    code = re.fullmatch(r"lotto_(.+)\.ts", os.path.basename(path)).group(1)
    for context in ElementTree.parse(path).getroot().iter("context"):
        if context.findtext("name") != "WebPage":
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation.get("type") is None and translation.text:
                words.setdefault(code, {}).setdefault("WebPage", {})[
                    message.findtext("source")] = translation.text
with open(sys.argv[1], "w", encoding="utf-8") as out:
    out.write("self.pageWords = %s;\n" % json.dumps(words, ensure_ascii=False, sort_keys=True))
