#!/usr/bin/python3
"""Makes a small fairness report and checks it: the exact laws it states
against the same laws worked out another way, the program's draws within
them, each broken control failing where it is broken; then opens the page
in a real browser (Debian's Chromium, headless) and checks that every figure
loaded.  The report and a screenshot of the page are left in OUT_DIR.
Usage: fairness_check.py FAIRNESS_DRAWS REPORT_PY OUT_DIR"""

import json
import os
import subprocess
import sys
import tempfile

import numpy
from scipy import special, stats

PRESSES = 20000
# The program's draws come from the clock, so each run differs: a fair
# series must not stray further than a fair draw does once in a million
# runs, and a broken one must.
RARE = 1e-6
CHECKS = ("numbers", "shared_in_press", "shared_with_previous", "lowest", "pairs")
# Where each control is broken, and so must fail.
BROKEN = {"modulo": ("numbers", "lowest", "pairs"), "coarse": CHECKS}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    print("%s: %s" % ("ok" if condition else "FAIL", message))


def laws(summary):
    # Numbers two fair tickets share: scipy's hypergeometric law.
    shared = stats.hypergeom.pmf(numpy.arange(8), 49, 7, 7)
    for test in ("shared_in_press", "shared_with_previous"):
        check(numpy.allclose(summary["program"][test]["law"], shared, rtol=1e-12, atol=0),
              "%s: the stated law is the hypergeometric law" % test)
    # The lowest number: P(lowest >= m) = C(50 - m, 7) / C(49, 7), differenced.
    at_least = numpy.array([special.comb(50 - m, 7, exact=True) for m in range(1, 45)]) / special.comb(
        49, 7, exact=True)
    check(numpy.allclose(summary["program"]["lowest"]["law"], at_least[:-1] - at_least[1:], rtol=1e-12,
                         atol=0), "lowest: the stated law is that of the smallest of seven of 49")


def statistics(summary):
    for series in ("program", "nanosecond"):
        check(summary[series]["presses"] == PRESSES, "%s: %d presses" % (series, PRESSES))
        for test in CHECKS:
            p = summary[series][test]["p"]
            check(p > RARE, "%s, %s: p = %.3g, as a fair draw" % (series, test, p))
        # Pearson's statistic worked out again from what the page shows.
        entry = summary[series]["shared_in_press"]
        observed = numpy.array(entry["observed"][:entry["cells"] - 1] + [sum(entry["observed"][entry["cells"] - 1:])])
        law = numpy.array(entry["law"])
        expected = numpy.append(law[:entry["cells"] - 1], law[entry["cells"] - 1:].sum()) * PRESSES
        check(abs(((observed - expected) ** 2 / expected).sum() - entry["statistic"]) < 1e-6,
              "%s: the stated chi-square of the shared numbers is Pearson's" % series)
        counts = numpy.array(summary[series]["numbers"]["tickets"][0]["counts"])
        check(counts.sum() == 7 * PRESSES and (counts > 0).all(),
              "%s: ticket 1 drew seven numbers a press, every number some time" % series)
    for series, broken in BROKEN.items():
        for test in broken:
            p = summary[series][test]["p"]
            check(p < RARE, "control %s, %s: p = %.3g, not as a fair draw" % (series, test, p))


def browser(page, shot):
    with tempfile.TemporaryDirectory() as profile:
        command = ["/usr/bin/chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                   "--no-first-run", "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--user-data-dir=" + profile, "--virtual-time-budget=10000"]
        dom = subprocess.run(command + ["--dump-dom", "file://" + page], check=True, capture_output=True,
                             text=True, timeout=120).stdout
        subprocess.run(command + ["--window-size=1400,2400", "--screenshot=" + shot, "file://" + page],
                       check=True, capture_output=True, timeout=120)
    check('data-figures="5"' in dom, "the page holds five figures")
    check('data-figures-loaded="5"' in dom, "Chromium loaded all five figures")
    check(os.path.getsize(shot) > 0, "Chromium's screenshot of the page: " + shot)


def main():
    draws, report, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    for series in ("program", "nanosecond", "modulo", "coarse"):
        with open(os.path.join(out, series + ".bin"), "wb") as data:
            subprocess.run([draws, series, str(PRESSES)], check=True, stdout=data)
    subprocess.run(["/usr/bin/python3", report, out], check=True)
    with open(os.path.join(out, "summary.json")) as summary:
        summary = json.load(summary)
    laws(summary)
    statistics(summary)
    browser(os.path.join(out, "report.html"), os.path.join(out, "page.png"))
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
