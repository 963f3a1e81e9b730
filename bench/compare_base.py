#!/usr/bin/python3
"""Compares the benchmarks of a change with those of its base, both built, run
interleaved on the same machine: Google Benchmark's micro-benchmarks, and the
program's start-up time and peak memory (on the X display in $DISPLAY).
Google Benchmark's own comparison tool (compare.py, with its Mann-Whitney U
test) judges every figure; start-up and memory samples are handed to it in
its own JSON format.  A figure is slower when the test finds a difference
(p < ALPHA) and the change's median exceeds the base's by more than
TOLERANCE; a micro-benchmark is judged by its ratio to CONTROL from the same
run.  Exits with 1 when one is slower.

Usage: compare_base.py BASE_BUILD_DIR CHANGE_BUILD_DIR"""

import json
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
COMPARE = "/usr/share/benchmark/compare.py"  # Debian's libbenchmark-tools
ALPHA = 0.05
TOLERANCE = 0.03
ROUNDS = 20  # of the micro-benchmarks, each of REPETITIONS, alternating: drift
# over a round of a few seconds then reaches both sides alike
REPETITIONS = 1
STARTUP_ROUNDS = 30
MEMORY_ROUNDS = 9  # the fewest with which the U test can be sure


# The engine alone: code that no change of ours touches. Its figure moves
# only with the machine and with where the linker puts the loops, so every
# other micro-benchmark is judged by its ratio to it, measured in the same run.
CONTROL = "BM_EngineOnly"


def micro_benchmarks(builds):
    """Iteration runs of lotto_bench per build, the builds alternating, the
    first to run swapped every round; besides each figure, its ratio to the
    control's figure of the same run."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    runs = {name: [] for name in builds}
    for round_ in range(ROUNDS):
        order = list(builds) if round_ % 2 == 0 else list(reversed(builds))
        for name in order:
            result = subprocess.run(
                [os.path.join(builds[name], "bench", "lotto_bench"), "--benchmark_format=json",
                 "--benchmark_repetitions=%d" % REPETITIONS, "--benchmark_min_time=0.05"],
                check=True, capture_output=True, text=True, env=env)
            iterations = [run for run in json.loads(result.stdout)["benchmarks"]
                          if run.get("run_type") == "iteration"]
            control = {run["repetition_index"]: run["real_time"] for run in iterations
                       if run["run_name"] == CONTROL}
            ratios = [dict(run, name="%s / %s" % (run["run_name"], CONTROL),
                           run_name="%s / %s" % (run["run_name"], CONTROL), time_unit="ns",
                           real_time=run["real_time"] / control[run["repetition_index"]],
                           cpu_time=run["real_time"] / control[run["repetition_index"]])
                      for run in iterations if run["run_name"] != CONTROL]
            runs[name] += iterations + ratios
    return runs


def system_figures(builds):
    """Start-up and peak memory samples per build, as Google Benchmark runs."""
    result = subprocess.run(
        # The change's reading of the stored layout serves both builds.
        ["/usr/bin/python3", os.path.join(HERE, "startup_memory.py"),
         os.path.join(list(builds.values())[-1], "layout.json"), str(STARTUP_ROUNDS), str(MEMORY_ROUNDS)] +
        ["%s=%s" % (name, os.path.join(build, "ui", "vemra-lotto")) for name, build in builds.items()],
        check=True, capture_output=True, text=True)
    samples = json.loads(result.stdout.strip().splitlines()[-1])
    runs = {name: [] for name in builds}
    # compare.py reads every figure as a time; peak memory goes in as KiB.
    for figure, unit in (("startup_ms", "ms"), ("peak_kib", "KiB")):
        for name, values in samples[figure].items():
            runs[name] += [{"name": "%s [%s]" % (figure, unit), "run_name": figure,
                            "run_type": "iteration", "repetitions": len(values),
                            "repetition_index": index, "threads": 1, "iterations": 1,
                            "real_time": value, "cpu_time": value,
                            "time_unit": "ms"} for index, value in enumerate(values)]
    return runs


def main():
    builds = {"base": sys.argv[1], "change": sys.argv[2]}
    runs = micro_benchmarks(builds)
    for name, figures in system_figures(builds).items():
        runs[name] += figures

    with tempfile.TemporaryDirectory() as work:
        files = {}
        for name in builds:
            files[name] = os.path.join(work, name + ".json")
            with open(files[name], "w") as out:
                json.dump({"context": {}, "benchmarks": runs[name]}, out)
        report = os.path.join(work, "report.json")
        subprocess.run(["/usr/bin/python3", COMPARE, "--no-color", "-a", "-d", report, "benchmarks",
                        files["base"], files["change"]], check=True)
        with open(report) as diff:
            figures = json.load(diff)

    slower = []
    print()
    print("| Figure | Base median | Change median | Change | U test p | Verdict |")
    print("|---|---|---|---|---|---|")
    for figure in figures:
        if not figure["utest"]:
            continue  # the geometric mean over all, which has no samples
        base = statistics.median(m["real_time"] for m in figure["measurements"])
        change = statistics.median(m["real_time_other"] for m in figure["measurements"])
        ratio = change / base - 1
        p = figure["utest"]["time_pvalue"]
        name = figure["name"]
        if name.startswith("BM_") and name != CONTROL and " / " not in name:
            verdict = "(judged by its ratio to %s)" % CONTROL
        elif p >= ALPHA:
            verdict = "no difference found"
        elif ratio > TOLERANCE and name == CONTROL:
            verdict = "moved: the machine or the code's layout, not our code"
        elif ratio > TOLERANCE:
            verdict = "SLOWER"
            slower.append(name)
        elif ratio < -TOLERANCE:
            verdict = "faster"
        else:
            verdict = "within %d %%" % round(TOLERANCE * 100)
        print("| %s | %.4g | %.4g | %+.1f %% | %.3f | %s |" % (
            name, base, change, ratio * 100, p, verdict))
    print()
    print("Slower: a U test p below %.2f and a median more than %d %% above the base's."
          % (ALPHA, round(TOLERANCE * 100)))
    for name in slower:
        print("SLOWER: " + name, file=sys.stderr)
    return 1 if slower else 0


if __name__ == "__main__":
    sys.exit(main())
