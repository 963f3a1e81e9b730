#!/usr/bin/python3
"""Runs every benchmark of the project in one go and prints one table of
figures and ratios, each against its baseline measured in the same run.
Expects an X display in $DISPLAY for the start-up and memory part.

Usage: report.py BUILD_DIR"""

import json
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def google_benchmarks(build):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run(
        [os.path.join(build, "bench", "lotto_bench"), "--benchmark_format=json",
         "--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true",
         "--benchmark_min_time=0.05"],
        check=True, capture_output=True, text=True, env=env)
    runs = {}
    for run in json.loads(result.stdout)["benchmarks"]:
        if run.get("run_type") == "iteration":
            runs.setdefault(run["run_name"], []).append(run["real_time"] * _to_ns(run["time_unit"]))
    return {name: statistics.median(times) for name, times in runs.items()}


def _to_ns(unit):
    return {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[unit]


STARTUP_ROUNDS = 30


def startup_and_memory(build):
    """Medians of start-up time and peak memory per program."""
    result = subprocess.run(
        ["/usr/bin/python3", os.path.join(HERE, "startup_memory.py"), os.path.join(build, "layout.json"),
         str(STARTUP_ROUNDS), "3",
         "program=" + os.path.join(build, "ui", "vemra-lotto"),
         "empty=" + os.path.join(build, "bench", "startup_empty_window"),
         "widgets=" + os.path.join(build, "bench", "startup_plain_widgets")],
        check=True, capture_output=True, text=True)
    samples = json.loads(result.stdout.strip().splitlines()[-1])
    return {figure: {name: statistics.median(values) for name, values in programs.items()}
            for figure, programs in samples.items()}


def main():
    build = sys.argv[1]
    bench = google_benchmarks(build)
    system = startup_and_memory(build)
    start, peak = system["startup_ms"], system["peak_kib"]

    checks = [
        # Printed, not judged: how fast the bare engine runs moves with the
        # compiler (GCC 14 makes it 2.6 times as fast as GCC 12 does).
        ("BM_DrawNumbers / BM_EngineOnly", bench["BM_DrawNumbers"] / bench["BM_EngineOnly"], "", None),
        ("BM_StdSampleSort / BM_DrawNumbers", bench["BM_StdSampleSort"] / bench["BM_DrawNumbers"], ">=", 3.0),
        ("BM_PressBothTickets / BM_DirectWidgetWrites",
         bench["BM_PressBothTickets"] / bench["BM_DirectWidgetWrites"], "<=", 1.5),
        ("start-up / five plain widgets", start["program"] / start["widgets"], "<=", 1.10),
        ("start-up / empty window", start["program"] / start["empty"], "<=", 1.8),
        ("peak memory / five plain widgets", peak["program"] / peak["widgets"], "<=", 1.05),
        ("peak memory / empty window", peak["program"] / peak["empty"], "", None),
    ]

    print("| Figure | Median |")
    print("|---|---|")
    for name in ("BM_EngineOnly", "BM_DrawNumbers", "BM_StdSampleSort", "BM_StartCommandInMemory",
                 "BM_PressBothTickets", "BM_DirectWidgetWrites"):
        value = bench[name]
        print("| %s | %s |" % (name, "%.1f ns" % value if value < 1e4 else "%.1f us" % (value / 1e3)))
    for name, label in (("program", "vemra-lotto"), ("widgets", "five plain widgets"),
                        ("empty", "empty window")):
        print("| start-up to mapped window, %s | %.1f ms |" % (label, start[name]))
    for name, label in (("program", "vemra-lotto"), ("widgets", "five plain widgets"),
                        ("empty", "empty window")):
        print("| peak resident memory after 1,000 presses, %s | %.1f MiB |" % (label, peak[name] / 1024))
    print()
    print("| Ratio | Value | Target | Met |")
    print("|---|---|---|---|")
    crossed = []
    for name, value, relation, target in checks:
        if target is None:
            print("| %s | %.2f | (reported) | |" % (name, value))
            continue
        met = value <= target if relation == "<=" else value >= target
        if not met:
            crossed.append("%s is %.2f, limit %s %.2f" % (name, value, relation, target))
        print("| %s | %.2f | %s %.2f | %s |" % (name, value, relation, target, "yes" if met else "NO"))
    print()
    print("Medians of 15 interleaved repetitions (Google Benchmark) and of %d alternating "
          "launches per program." % STARTUP_ROUNDS)
    for line in crossed:
        print("CROSSED: " + line, file=sys.stderr)
    return 1 if crossed else 0


if __name__ == "__main__":
    sys.exit(main())
