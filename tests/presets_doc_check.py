#!/usr/bin/python3
"""CONTRIBUTING.md names the presets as CMakePresets.json has them: every
configure preset it lists, and, after "all but", exactly those that have no
test preset, which `ctest --preset NAME` therefore does not take.
Usage: presets_doc_check.py SOURCE_DIR"""

import json
import os
import re
import sys


def main():
    source = sys.argv[1]
    with open(os.path.join(source, "CMakePresets.json"), encoding="utf-8") as data:
        presets = json.load(data)
    with open(os.path.join(source, "CONTRIBUTING.md"), encoding="utf-8") as doc:
        text = " ".join(doc.read().split())
    configured = [p["name"] for p in presets["configurePresets"] if not p.get("hidden")]
    tested = {p.get("configurePreset") for p in presets["testPresets"] if not p.get("hidden")}
    untested = sorted(name for name in configured if name not in tested)
    faults = ["CONTRIBUTING.md does not name the preset `%s`" % name for name in configured
              if "`%s`" % name not in text]
    said = re.search(r"all\s+but ((?:`[^`]+`(?:, | and )?)+)", text)
    named = sorted(re.findall(r"`([^`]+)`", said.group(1))) if said else None
    if named != untested:
        faults.append("CONTRIBUTING.md says the presets without tests are %s; CMakePresets.json has %s"
                      % (named, untested))
    for fault in faults:
        print("FAIL: " + fault)
    if faults:
        sys.exit(1)
    print("ok: CONTRIBUTING.md names the %d presets, and those without tests: %s" % (len(configured), untested))


if __name__ == "__main__":
    main()
