#!/usr/bin/python3
"""The fairness report: sets the program's own draws beside the exact laws of
a fair draw of seven numbers out of 49, and beside two broken draws.

Reads the series that fairness_draws wrote into DIR (program.bin,
nanosecond.bin, modulo.bin, coarse.bin: per press, two tickets of seven
numbers, a byte each), writes DIR/report.html, one self-contained page with
its figures in it, DIR/summary.json with every statistic and law it states,
and each figure as DIR/<test>.png.

Usage: report.py DIR [--battery FILE] [--seconds S]
  --battery FILE  a summary of the dieharder battery to put into the page
  --seconds S     how long drawing the series took, for the page

Plots are drawn by matplotlib (Debian's python3-matplotlib): it writes PNG
files with no display, the page embeds them, and every figure is a few
lines of code."""

import base64
import datetime
import functools
import html
import io
import json
import math
import os
import sys

import matplotlib
import numpy
from scipy import special, stats

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402 - after the back end is chosen above

NUMBERS, PICKED = 49, 7
# A check passes where a fair draw strays as far or further in more than one
# run in a thousand, as the suite's statistical tests decide.
SIGNIFICANCE = 0.001
# The bands drawn around the exact laws hold 99 % of a fair draw's results.
BAND = 0.99
SERIES = [
    ("program", "The program", "its own press sequence and generator, reseeded from the clock at every press"),
    ("nanosecond", "Reseeded 1 ns apart", "the same, the clock moving on one nanosecond between presses"),
    ("modulo", "Control: modulo bias",
     "a remainder of an eight-bit word: numbers 1 to 11 come up 6 times in 256, the rest 5"),
    ("coarse", "Control: coarse seeding", "reseeded before each ticket from the clock cut to whole seconds"),
]
CONTROLS = ("modulo", "coarse")


def read_series(path):
    """Tickets as an array (presses, 2, 7) of numbers 1..49."""
    data = numpy.fromfile(path, dtype=numpy.uint8)
    return data.reshape(-1, 2, PICKED).astype(numpy.int64)


def choose(n, k):
    return special.comb(n, k, exact=True)


def shared_law():
    """P(two fair tickets share k numbers), k = 0..7: hypergeometric."""
    return numpy.array([choose(PICKED, k) * choose(NUMBERS - PICKED, PICKED - k)
                        for k in range(PICKED + 1)]) / choose(NUMBERS, PICKED)


def lowest_law():
    """P(the lowest number of a fair ticket is m), m = 1..43."""
    return numpy.array([choose(NUMBERS - m, PICKED - 1)
                        for m in range(1, NUMBERS - PICKED + 2)]) / choose(NUMBERS, PICKED)


def pooled_chi_square(observed, law):
    """Pearson's test of counts against a law, the tail cells pooled until
    each expected count is at least 5. Returns the statistic, the degrees of
    freedom, the p-value and the cells kept."""
    total = observed.sum()
    expected = law * total
    cells = len(law)
    while cells > 2 and expected[cells - 1:].sum() < 5:
        cells -= 1
    obs = numpy.append(observed[:cells - 1], observed[cells - 1:].sum())
    exp = numpy.append(expected[:cells - 1], expected[cells - 1:].sum())
    statistic = float(((obs - exp) ** 2 / exp).sum())
    dof = len(obs) - 1
    return statistic, dof, float(stats.chi2.sf(statistic, dof)), len(obs)


def number_counts(tickets):
    """How often each number 1..49 was drawn among the given tickets."""
    return numpy.bincount(tickets.ravel(), minlength=NUMBERS + 1)[1:]


def numbers_test(tickets):
    """Counts per number against a fair draw's. Each ticket holds seven
    different numbers, so the counts are less spread than independent ones:
    Pearson's sum is scaled by (49 - 1) / (49 - 7) to follow the chi-square
    law with 48 degrees of freedom exactly (for many tickets)."""
    counts = number_counts(tickets)
    expected = len(tickets) * PICKED / NUMBERS
    statistic = float(((counts - expected) ** 2).sum() / expected) * (NUMBERS - 1) / (NUMBERS - PICKED)
    dof = NUMBERS - 1
    return counts, expected, statistic, dof, float(stats.chi2.sf(statistic, dof))


# The 1,176 pairs of numbers a < b, in order of a then b, and each pair's index.
PAIR_FIRST, PAIR_SECOND = (numbers + 1 for numbers in numpy.triu_indices(NUMBERS, k=1))
PAIRS = len(PAIR_FIRST)
PAIR_INDEX = numpy.zeros((NUMBERS + 1, NUMBERS + 1), dtype=numpy.int64)
PAIR_INDEX[PAIR_FIRST, PAIR_SECOND] = numpy.arange(PAIRS)


def pair_counts(tickets):
    """How often each pair of numbers came up in one ticket, by pair index."""
    columns = [PAIR_INDEX[tickets[:, i], tickets[:, j]] for i in range(PICKED) for j in range(i + 1, PICKED)]
    return numpy.bincount(numpy.concatenate(columns), minlength=PAIRS)


@functools.cache
def pair_precision():
    """The pseudo-inverse of the covariance of one fair ticket's 1,176 pair
    indicators. Two pairs come up together as often as their union of 2, 3
    or 4 numbers is inside the ticket; with it, the generalised Mahalanobis
    distance of the counts follows the chi-square law with 1,175 degrees of
    freedom exactly (for many tickets)."""
    # P(a given set of m numbers is inside a fair ticket), by m.
    inside = numpy.array([choose(NUMBERS - m, PICKED - m) / choose(NUMBERS, PICKED) for m in range(5)])
    union = 4 - sum(one[:, None] == other[None, :] for one in (PAIR_FIRST, PAIR_SECOND)
                    for other in (PAIR_FIRST, PAIR_SECOND))
    covariance = inside[union] - inside[2] ** 2
    return numpy.linalg.pinv(covariance, hermitian=True)


def pairs_test(tickets):
    counts = pair_counts(tickets)
    n = len(tickets)
    expected = n * choose(PICKED, 2) / PAIRS
    deviation = counts - expected
    statistic = float(deviation @ pair_precision() @ deviation) / n
    dof = PAIRS - 1
    return counts, expected, statistic, dof, float(stats.chi2.sf(statistic, dof))


def shared_counts(a, b):
    """Numbers each ticket of a shares with the ticket of b in the same row."""
    hits = numpy.zeros(len(a), dtype=numpy.int64)
    for i in range(PICKED):
        hits += (a[:, [i]] == b).any(axis=1)
    return numpy.bincount(hits, minlength=PICKED + 1)


def analyse(presses):
    """Every statistic of one series."""
    ticket1, ticket2 = presses[:, 0, :], presses[:, 1, :]
    both = presses.reshape(-1, PICKED)
    result = {"presses": len(presses)}

    per_ticket = []
    for tickets in (ticket1, ticket2):
        counts, expected, statistic, dof, p = numbers_test(tickets)
        per_ticket.append({"counts": counts.tolist(), "expected": expected, "statistic": statistic,
                           "dof": dof, "p": p})
    # The two tickets are independent: their statistics add, and so do their degrees of freedom.
    statistic = per_ticket[0]["statistic"] + per_ticket[1]["statistic"]
    result["numbers"] = {"tickets": per_ticket, "statistic": statistic, "dof": 2 * (NUMBERS - 1),
                         "p": float(stats.chi2.sf(statistic, 2 * (NUMBERS - 1)))}

    law = shared_law()
    observed = shared_counts(ticket1, ticket2)
    statistic, dof, p, cells = pooled_chi_square(observed, law)
    result["shared_in_press"] = {"observed": observed.tolist(), "law": law.tolist(),
                                 "statistic": statistic, "dof": dof, "p": p, "cells": cells}

    observed = shared_counts(ticket1[1:], ticket1[:-1]) + shared_counts(ticket2[1:], ticket2[:-1])
    statistic, dof, p, cells = pooled_chi_square(observed, law)
    result["shared_with_previous"] = {"observed": observed.tolist(), "law": law.tolist(),
                                      "statistic": statistic, "dof": dof, "p": p, "cells": cells}

    law = lowest_law()
    observed = numpy.bincount(both.min(axis=1), minlength=NUMBERS - PICKED + 2)[1:]
    statistic, dof, p, cells = pooled_chi_square(observed, law)
    result["lowest"] = {"observed": observed.tolist(), "law": law.tolist(), "statistic": statistic,
                        "dof": dof, "p": p, "cells": cells}

    counts, expected, statistic, dof, p = pairs_test(both)
    result["pairs"] = {"counts": counts.tolist(), "expected": expected, "statistic": statistic,
                       "dof": dof, "p": p}
    return result


def in_words(p):
    """A p-value as a non-statistician can read it."""
    if p >= 0.01:
        return "a fair draw strays this far or further in %d runs out of 100" % round(p * 100)
    if p >= 1e-6:
        return "a fair draw strays this far or further in about 1 run in %s" % format(round(1 / p), ",")
    if p > 0:
        return "a fair draw strays this far in fewer than 1 run in a million (p = %.1e)" % p
    return "a fair draw strays this far in fewer than 1 run in a million (p too small to compute)"


def verdict(p):
    return "as a fair draw" if p >= SIGNIFICANCE else "NOT as a fair draw"


TESTS = [
    ("numbers", "How often each number is drawn",
     "Each of the 49 numbers, per ticket, as a share of what a fair draw gives on average "
     "(1.0); the grey band holds 99 % of a fair draw's results for each number."),
    ("shared_in_press", "Numbers the two tickets of a press share",
     "How many numbers tickets 1 and 2 of the same press have in common, against the exact "
     "(hypergeometric) law for two independent fair tickets; the bars mark the 99 % band."),
    ("shared_with_previous", "Numbers a ticket shares with the press before",
     "How many numbers each ticket has in common with the same ticket of the previous press, "
     "against the same exact law: a press must not remember the one before."),
    ("lowest", "The lowest number of a ticket",
     "How often each number is a ticket's lowest, against the exact law "
     "C(49 - m, 6) / C(49, 7); the bars mark the 99 % band."),
    ("pairs", "How often each pair of numbers comes up together",
     "All 1,176 pairs of numbers: each square's colour is how many standard deviations the "
     "pair's count lies from a fair draw's average; beyond 2.6 (dark) is outside the 99 % band."),
]


def band(expected, probability):
    """The 99 % band of a count whose fair law is binomial."""
    half = stats.norm.ppf(0.5 + BAND / 2) * numpy.sqrt(expected * (1 - probability))
    return expected - half, expected + half


def plot_numbers(axis, result):
    numbers = numpy.arange(1, NUMBERS + 1)
    first = result["numbers"]["tickets"][0]
    low, high = band(first["expected"], PICKED / NUMBERS)
    axis.fill_between(numbers, low / first["expected"], high / first["expected"], color="0.85",
                      step="mid", label="99 % band")
    for index, marker in ((0, "o"), (1, "s")):
        ticket = result["numbers"]["tickets"][index]
        axis.plot(numbers, numpy.array(ticket["counts"]) / ticket["expected"], marker, markersize=3,
                  label="ticket %d" % (index + 1))
    axis.axhline(1.0, color="black", linewidth=0.8)
    axis.set_xlabel("number")
    axis.set_ylabel("drawn / fair average")
    axis.legend(fontsize=7, loc="upper right")


def plot_law(axis, entry, first_value):
    observed = numpy.array(entry["observed"], dtype=float)
    law = numpy.array(entry["law"])
    total = observed.sum()
    values = numpy.arange(first_value, first_value + len(law))
    expected = law * total
    low, high = band(expected, law)
    axis.vlines(values, numpy.maximum(low, 0.5) / total, high / total, color="0.6", linewidth=4,
                label="99 % band")
    axis.plot(values, law, "_", color="black", markersize=10, label="exact law")
    shown = observed > 0
    axis.plot(values[shown], observed[shown] / total, "o", markersize=3, color="C3", label="measured")
    axis.set_yscale("log")
    axis.set_ylabel("share of %s" % ("tickets" if first_value else "comparisons"))
    axis.legend(fontsize=7, loc="upper right")


def plot_pairs(axis, result):
    entry = result["pairs"]
    grid = numpy.full((NUMBERS, NUMBERS), numpy.nan)
    deviation = (numpy.array(entry["counts"]) - entry["expected"]) / math.sqrt(
        entry["expected"] * (1 - choose(PICKED, 2) / PAIRS))
    grid[PAIR_SECOND - 1, PAIR_FIRST - 1] = deviation
    image = axis.imshow(grid, cmap="RdBu_r", vmin=-4, vmax=4, origin="upper",
                        extent=(0.5, NUMBERS + 0.5, NUMBERS + 0.5, 0.5))
    axis.set_xlabel("smaller number")
    axis.set_ylabel("larger number")
    return image


def figure_for(test, results):
    """One figure per test: the four series side by side."""
    # Each panel on its own scale: a broken draw strays too far to share one.
    fig, axes = plt.subplots(1, len(SERIES), figsize=(17, 4.8 if test == "pairs" else 3.9),
                             layout="constrained")
    image = None
    for axis, (key, title, _) in zip(axes, SERIES):
        result = results[key]
        if test == "numbers":
            plot_numbers(axis, result)
        elif test == "lowest":
            plot_law(axis, result["lowest"], 1)
            axis.set_xlabel("lowest number")
        elif test == "pairs":
            image = plot_pairs(axis, result)
        else:
            plot_law(axis, result[test], 0)
            axis.set_xlabel("numbers in common")
        p = result[test]["p"]
        axis.set_title("%s\np = %.3g: %s" % (title, p, verdict(p)), fontsize=9,
                       color="black" if p >= SIGNIFICANCE else "#b00000")
    if image is not None:
        fig.colorbar(image, ax=axes, shrink=0.8, label="standard deviations from fair")
    buffer = io.BytesIO()
    fig.savefig(buffer, format="png", dpi=80)
    plt.close(fig)
    return buffer.getvalue()


def page(results, figures, seconds, battery):
    program = results["program"]["presses"]
    rows = []
    for key, title, _ in SERIES:
        for test, heading, _ in TESTS:
            entry = results[key][test]
            rows.append("<tr><td>%s</td><td>%s</td><td>%.1f</td><td>%d</td><td>%.3g</td><td>%s</td></tr>" % (
                html.escape(title), html.escape(heading), entry["statistic"], entry["dof"], entry["p"],
                html.escape(verdict(entry["p"]))))
    sections = []
    for test, heading, explanation in TESTS:
        words = "".join("<li><b>%s</b>: chi-square %.1f with %d degrees of freedom, p = %.3g: %s.</li>" % (
            html.escape(title), results[key][test]["statistic"], results[key][test]["dof"],
            results[key][test]["p"], html.escape(in_words(results[key][test]["p"])))
            for key, title, _ in SERIES)
        sections.append(
            '<section><h2>%s</h2><p>%s</p><img alt="%s" src="data:image/png;base64,%s">'
            "<ul>%s</ul></section>" % (html.escape(heading), html.escape(explanation), html.escape(heading),
                                       base64.b64encode(figures[test]).decode("ascii"), words))
    series = "".join("<li><b>%s</b> (%s presses): %s.</li>" % (
        html.escape(title), format(results[key]["presses"], ","), html.escape(text))
        for key, title, text in SERIES)
    battery_html = ("<section><h2>The outside battery: dieharder</h2><pre>%s</pre></section>"
                    % html.escape(battery)) if battery else ""
    return """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Is the draw fair? vemra 3 ; Lotto</title>
<style>
body {{ font-family: sans-serif; max-width: 1400px; margin: 2em auto; padding: 0 1em; color: #111; background: #fff; }}
img {{ max-width: 100%; }} table {{ border-collapse: collapse; font-size: 90%; }}
td, th {{ border: 1px solid #999; padding: 0.2em 0.5em; text-align: left; }}
</style></head>
<body data-figures="{count}">
<h1>Is the draw fair?</h1>
<p>{program} presses of Start, drawn by the program's own code, set beside the exact laws of a fair
draw of seven numbers out of 49, and beside two draws that are known to be broken. Drawing took
{seconds}; made {date}.</p>
<p>A <b>p-value</b> says how often a perfectly fair draw would stray from its exact law as far as these
draws did, or further. Small values are expected now and then (1 run in 100 gives p below 0.01);
a check fails only below p = {significance}, which a fair draw reaches in 1 run out of 1,000. The
program and the nanosecond series should pass every check; the controls should fail where they
are broken.</p>
<ul>{series}</ul>
{sections}
{battery}
<section><h2>Every statistic</h2>
<table><tr><th>Series</th><th>Check</th><th>Chi-square</th><th>Degrees of freedom</th><th>p</th><th>Verdict</th></tr>
{rows}</table></section>
<script>
// Tells a checking browser how many figures loaded.
window.addEventListener("load", () => {{
  const loaded = [...document.images].filter(image => image.complete && image.naturalWidth > 0);
  document.body.dataset.figuresLoaded = loaded.length;
}});
</script>
</body></html>
""".format(count=len(figures), program=format(program, ","), seconds=seconds,
           date=datetime.date.today().isoformat(), significance=SIGNIFICANCE, series=series,
           sections="\n".join(sections), battery=battery_html, rows="\n".join(rows))


def main():
    directory = sys.argv[1]
    options = dict(zip(sys.argv[2::2], sys.argv[3::2]))
    results = {key: analyse(read_series(os.path.join(directory, key + ".bin"))) for key, _, _ in SERIES}
    figures = {test: figure_for(test, results) for test, _, _ in TESTS}
    for test, data in figures.items():
        with open(os.path.join(directory, test + ".png"), "wb") as out:
            out.write(data)
    battery = ""
    if "--battery" in options:
        with open(options["--battery"]) as summary:
            battery = summary.read()
    seconds = options.get("--seconds")
    seconds = "%s s" % seconds if seconds else "an unmeasured time"
    with open(os.path.join(directory, "report.html"), "w") as out:
        out.write(page(results, figures, seconds, battery))
    with open(os.path.join(directory, "summary.json"), "w") as out:
        json.dump(results, out)
    for key, title, _ in SERIES:
        print("%-22s %s" % (title + ":", "  ".join("%s p = %.3g" % (test, results[key][test]["p"])
                                                   for test, _, _ in TESTS)))


if __name__ == "__main__":
    main()
