"""The docs tell what each engine cannot do as the tests have it: the table
in docs/testing.md is the one engines.CANNOT makes. Needs no browser.
Run by pytest: pytest-3 docs_check.py"""

import os

from engines import cannot_table

HERE = os.path.dirname(os.path.abspath(__file__))


def test_testing_doc_shows_what_each_engine_cannot_do():
    with open(os.path.join(HERE, "..", "..", "docs", "testing.md"), encoding="utf-8") as doc:
        text = doc.read()
    assert cannot_table() in text, "docs/testing.md's table differs from engines.CANNOT's:\n" + cannot_table()
