#!/usr/bin/python3
"""The translation sources are complete and current: running the extraction
over the code changes none of them (no text new, vanished or changed), no
message is unfinished, and every translation keeps its source's placeholders
(%1, %n) and its one keyboard mnemonic (&).
Usage: translations_check.py TS... -- LUPDATE [OPTIONS...]
(LUPDATE and its options as the update target runs them, without -ts)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

MARKERS = re.compile(r"%L?[0-9]+|%n|&(?!&)")


def messages(path):
    """Each message as (context, source, comment, extracomment) -> (type, translation)."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment") or "",
                   message.findtext("extracomment") or "")
            translation = message.find("translation")
            found[key] = (translation.get("type", ""), translation.text or "")
    return found


def main():
    split = sys.argv.index("--")
    ts_files, lupdate = sys.argv[1:split], sys.argv[split + 1:]
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        copies = []
        for path in ts_files:
            copy = os.path.join(scratch, os.path.basename(path))
            shutil.copyfile(path, copy)
            copies.append(copy)
        subprocess.run(lupdate + ["-ts"] + copies, check=True)
        sources = None
        for path, copy in zip(ts_files, copies):
            name = os.path.basename(path)
            language = ET.parse(path).getroot().get("language")
            if name != "lotto_%s.ts" % language:
                faults.append("%s: its language is %r" % (name, language))
            have, fresh = messages(path), messages(copy)
            for key in sorted(fresh.keys() - have.keys()):
                faults.append("%s: new in the code, missing here: %r" % (name, key[:2]))
            for key in sorted(have.keys() - fresh.keys()):
                faults.append("%s: gone from the code, still here: %r" % (name, key[:2]))
            for key in sorted(have.keys() & fresh.keys()):
                if have[key] != fresh[key]:
                    faults.append("%s: the extraction changes %r" % (name, key[:2]))
            for (context, source, _, _), (kind, text) in sorted(have.items()):
                if kind or not text.strip():
                    faults.append("%s: %s %r is %s" % (name, context, source, kind or "empty"))
                elif sorted(MARKERS.findall(source)) != sorted(MARKERS.findall(text)):
                    faults.append("%s: %r keeps %s of %s, as %r" % (
                        name, source, sorted(MARKERS.findall(text)),
                        sorted(MARKERS.findall(source)), text))
            if sources is None:
                sources = set(have)
            elif set(have) != sources:
                faults.append("%s: its texts differ from %s's" % (name, os.path.basename(ts_files[0])))
            print("%s: %d messages" % (name, len(have)))
    for fault in faults:
        print("FAIL:", fault)
    print("%d faults" % len(faults))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
