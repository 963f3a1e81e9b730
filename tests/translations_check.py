#!/usr/bin/python3
"""The translation sources are complete, current and plausible, in every
language of the one list (LINGUAS):
- the program's catalogues, ui/translations/lotto_<code>.ts, are exactly
  those of the list, each of its language; running the extraction over the
  code changes none of them (no text new, vanished or changed); no message
  is unfinished;
- in those catalogues and in the desktop entry's .po files alike, every
  translation keeps its source's placeholders (%1, %n), its one keyboard
  mnemonic (&) and its numbers ("Ticket 2" stays ticket 2), and none is its
  English source copied, unless a translator's comment starting with
  "Same as the source" says it is meant ("Lotto" in German).
Usage: translations_check.py LINGUAS TS_DIR PO_DIR -- LUPDATE [OPTIONS...]
(LUPDATE and its options as the update target runs them, without -ts)."""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from collections import Counter

MARKERS = re.compile(r"%L?[0-9]+|%n|&(?!&)")
NUMBERS = re.compile(r"(?<![%0-9])[0-9]+")
MEANT_SAME = "Same as the source"


def languages(linguas):
    with open(linguas, encoding="utf-8") as listed:
        return [line.strip() for line in listed if line.strip() and not line.startswith("#")]


def ts_messages(path):
    """Each message as (context, source, comment, extracomment) ->
    (type, translation, translator's comment)."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment") or "",
                   message.findtext("extracomment") or "")
            translation = message.find("translation")
            found[key] = (translation.get("type", ""), translation.text or "",
                          message.findtext("translatorcomment") or "")
    return found


def po_unquote(lines):
    """The text of a .po keyword's quoted lines, its escapes undone."""
    quoted = "".join(line[line.index('"') + 1:line.rindex('"')] for line in lines)
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), quoted)


def po_messages(path):
    """Each entry of a .po but its header, as (msgid, msgstr, translator's comment)."""
    found, entry = [], {"comment": [], "msgid": [], "msgstr": []}
    part = None
    with open(path, encoding="utf-8") as po:
        for line in list(po) + [""]:
            line = line.rstrip("\n")
            if line.startswith("# ") or line == "#":
                entry["comment"].append(line[2:])
            elif line.startswith("msgid "):
                part = "msgid"
                entry[part].append(line)
            elif line.startswith("msgstr "):
                part = "msgstr"
                entry[part].append(line)
            elif line.startswith('"') and part:
                entry[part].append(line)
            elif not line.strip():
                if entry["msgid"]:
                    msgid = po_unquote(entry["msgid"])
                    if msgid:
                        found.append((msgid, po_unquote(entry["msgstr"]), " ".join(entry["comment"])))
                entry, part = {"comment": [], "msgid": [], "msgstr": []}, None
    return found


def text_faults(where, source, text, comment):
    """What is wrong with one translation of one source text."""
    faults = []
    if sorted(MARKERS.findall(source)) != sorted(MARKERS.findall(text)):
        faults.append("%s: %r keeps %s of %s, as %r" % (
            where, source, sorted(MARKERS.findall(text)), sorted(MARKERS.findall(source)), text))
    missing = Counter(NUMBERS.findall(source)) - Counter(NUMBERS.findall(text))
    if missing:
        faults.append("%s: %r loses the numbers %s, as %r" % (
            where, source, sorted(missing.elements()), text))
    if text == source and not comment.startswith(MEANT_SAME):
        faults.append("%s: %r is the English source copied (a translator's comment starting "
                      "%r says where that is meant)" % (where, source, MEANT_SAME))
    return faults


def main():
    split = sys.argv.index("--")
    linguas, ts_dir, po_dir = sys.argv[1:split]
    lupdate = sys.argv[split + 1:]
    listed = languages(linguas)
    faults = []
    present = sorted(re.fullmatch(r"lotto_(.+)\.ts", os.path.basename(p)).group(1)
                     for p in glob.glob(os.path.join(ts_dir, "lotto_*.ts")))
    if present != sorted(listed):
        faults.append("LINGUAS lists %s; %s holds the catalogues of %s" % (
            " ".join(sorted(listed)), ts_dir, " ".join(present)))
    ts_files = [os.path.join(ts_dir, "lotto_%s.ts" % code) for code in present]
    with tempfile.TemporaryDirectory() as scratch:
        copies = []
        for path in ts_files:
            copy = os.path.join(scratch, os.path.basename(path))
            shutil.copyfile(path, copy)
            copies.append(copy)
        if copies:
            subprocess.run(lupdate + ["-ts"] + copies, check=True)
        sources = None
        for path, copy in zip(ts_files, copies):
            name = os.path.basename(path)
            language = ET.parse(path).getroot().get("language")
            if name != "lotto_%s.ts" % language:
                faults.append("%s: its language is %r" % (name, language))
            have, fresh = ts_messages(path), ts_messages(copy)
            for key in sorted(fresh.keys() - have.keys()):
                faults.append("%s: new in the code, missing here: %r" % (name, key[:2]))
            for key in sorted(have.keys() - fresh.keys()):
                faults.append("%s: gone from the code, still here: %r" % (name, key[:2]))
            for key in sorted(have.keys() & fresh.keys()):
                if have[key][:2] != fresh[key][:2]:
                    faults.append("%s: the extraction changes %r" % (name, key[:2]))
            for (context, source, _, _), (kind, text, comment) in sorted(have.items()):
                if kind or not text.strip():
                    faults.append("%s: %s %r is %s" % (name, context, source, kind or "empty"))
                else:
                    faults += text_faults(name, source, text, comment)
            if sources is None:
                sources = set(have)
            elif set(have) != sources:
                faults.append("%s: its texts differ from %s's" % (name, os.path.basename(ts_files[0])))
            print("%s: %d messages" % (name, len(have)))
    for code in listed:
        po = os.path.join(po_dir, code + ".po")
        if not os.path.exists(po):
            continue  # the .po check names it
        entries = po_messages(po)
        for msgid, msgstr, comment in entries:
            if msgstr:  # an untranslated entry is the .po check's finding
                faults += text_faults(code + ".po", msgid, msgstr, comment)
        print("%s.po: %d entries" % (code, len(entries)))
    for fault in faults:
        print("FAIL:", fault)
    print("%d languages, %d faults" % (len(listed), len(faults)))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
