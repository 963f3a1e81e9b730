#!/usr/bin/python3
"""The stored layout (form1.ui) as data for the tools: the window and each of
its controls by name, in the file's order, with its class, geometry
[x, y, width, height], text, accessible name and description, and the
numbers and colours it stores; the window also has the tab order
(tabStops). The program reads form1.ui itself; the build,
the page, the tests and the benchmarks read the JSON this writes.
Usage: form_layout.py FORM_UI OUTPUT_JSON"""

import json
import sys
import xml.etree.ElementTree as ElementTree


def _colour(brush):
    return "#%02x%02x%02x" % tuple(int(brush.findtext("color/" + c)) for c in ("red", "green", "blue"))


def _widget(element):
    def read(path):
        return element.findtext("property[@name='%s']/%s" % tuple(path.split("/", 1)))

    data = {"class": element.get("class"),
            "geometry": [int(read("geometry/rect/" + edge)) for edge in ("x", "y", "width", "height")]}
    for key, path in (("title", "windowTitle/string"), ("text", "text/string"),
                      ("accessibleName", "accessibleName/string"),
                      ("accessibleDescription", "accessibleDescription/string")):
        if read(path) is not None:
            data[key] = read(path)
    numbers = {p.get("name"): int(p.findtext("number"))
               for p in element.findall("property") if p.find("number") is not None}
    if numbers:
        data["numbers"] = numbers
    colours = {role.get("role"): _colour(role.find("brush"))
               for role in element.findall("property[@name='palette']/palette/active/colorrole")}
    if colours:
        data["colours"] = colours
    return data


def read(path):
    """The window's and its controls' data, by name, the window first."""
    form = ElementTree.parse(path).getroot().find("widget")
    layout = {form.get("name"): _widget(form)}
    for control in form.findall("widget"):
        layout[control.get("name")] = _widget(control)
    # The order the Tab key takes the controls in.
    layout[form.get("name")]["tabStops"] = [t.text for t in ElementTree.parse(path).getroot().iter("tabstop")]
    return layout


if __name__ == "__main__":
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        json.dump(read(sys.argv[1]), out, indent=1, ensure_ascii=False)
        out.write("\n")
