"""The docs tell what each engine cannot do as the tests have it: the table
in docs/testing.md is the one browser.CANNOT makes.
Run by pytest: pytest-3 docs_check.py"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from browser import cannot_table  # noqa: E402


def test_testing_doc_shows_what_each_engine_cannot_do():
    with open(os.path.join(HERE, "..", "..", "docs", "testing.md"), encoding="utf-8") as doc:
        text = doc.read()
    assert cannot_table() in text, "docs/testing.md's table differs from browser.CANNOT's:\n" + cannot_table()
