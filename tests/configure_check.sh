#!/usr/bin/env bash
# Tests and benchmarks asked for on a later configure of a tree are asked for
# as much as on its first: ON with its package missing fails the configure,
# AUTO leaves the part out with a note, and ON with the package there builds
# it. A missing package is played by CMAKE_DISABLE_FIND_PACKAGE_<name>.
# The benchmarks need the window: in a tree built without it (no-window),
# their rows are skipped, and said to be.
# Usage: configure_check.sh SOURCE_DIR window|no-window
set -euo pipefail
source_dir="$1" window="$2"
work="$(mktemp -d "${TMPDIR:-/var/tmp}/configure-check.XXXXXX")"
trap 'rm -rf "$work"' EXIT
status=0

# configure WANT WHAT ARGS...: configures the tree in $work/tree again with
# ARGS; WANT is "ok" or "fails"; WHAT must be in what it says.
configure() {
    local want="$1" what="$2" got=ok
    shift 2
    cmake -S "$source_dir" -B "$work/tree" "$@" >"$work/log" 2>&1 || got=fails
    if [ "$got" = "$want" ] && grep -qF -- "$what" "$work/log"; then
        echo "ok: $*: $want, said \"$what\""
    else
        echo "FAIL: $*: $got, not $want with \"$what\"; it said:"
        cat "$work/log"
        status=1
    fi
}

# Each row: a first configure, then a second one of the same tree.
rm -rf "$work/tree"
configure ok "Left out (BUILD_TESTING is AUTO): the tests need GoogleTest" \
    -DLOTTO_BUILD_UI=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE
configure fails "BUILD_TESTING is ON, but the tests need GoogleTest" -DBUILD_TESTING=ON

if [ "$window" = window ]; then
    rm -rf "$work/tree"
    configure ok "Left out (LOTTO_BUILD_BENCH is AUTO): the benchmarks need Google Benchmark" \
        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE
    configure fails "LOTTO_BUILD_BENCH is ON, but the benchmarks need Google Benchmark" -DLOTTO_BUILD_BENCH=ON
else
    echo "skipped: the benchmarks' rows, which need the window that this tree does not build"
fi

rm -rf "$work/tree"
configure ok "Configuring done" -DLOTTO_BUILD_UI=OFF -DBUILD_TESTING=OFF
configure ok "Configuring done" -DBUILD_TESTING=ON
if [ -f "$work/tree/tests/CTestTestfile.cmake" ]; then
    echo "ok: BUILD_TESTING=ON on the second configure made the tests"
else
    echo "FAIL: BUILD_TESTING=ON on the second configure made no tests"
    status=1
fi
exit "$status"
