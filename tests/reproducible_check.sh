#!/usr/bin/env bash
# The packages are reproducible: scripts/package, run again at a later time
# with its results in a folder of another name and depth (and its build, in
# the fresh root, in another folder too), gives the very bytes of the source
# package and the binary package it built in PACKAGE_DIR. The second build
# takes the nocheck profile, which by Debian's rule for build profiles must
# not change what a package holds: this proves that rule too, and builds
# and runs no test a second time.
# Usage: reproducible_check.sh SOURCE_DIR PACKAGE_DIR
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
first_dir="$(cd "$2" && pwd)"
work="$(mktemp -d "${TMPDIR:-/var/tmp}/reproducible.XXXXXX")"
trap 'rm -rf --one-file-system "$work"' EXIT

sleep 1 # a later wall-clock time than the first build's
second_dir="$work/second/deeper"
LOTTO_PACKAGE_BUILD_DIR="$second_dir" DEB_BUILD_PROFILES=nocheck DEB_BUILD_OPTIONS=nocheck \
    "$source_dir/scripts/package" >/dev/null
status=0
for first in "$first_dir"/*.deb "$first_dir"/*.dsc "$first_dir"/*.tar.*; do
    second="$second_dir/$(basename "$first")"
    echo "$(basename "$first"): sha256 $(sha256sum "$first" | cut -d' ' -f1) in $first_dir"
    echo "$(basename "$first"): sha256 $(sha256sum "$second" 2>/dev/null | cut -d' ' -f1) in $second_dir"
    cmp -s "$first" "$second" || { echo "FAIL: the two $(basename "$first") differ"; status=1; }
done
((status == 0)) && echo "1 passed, 0 failed: both builds are byte-identical"
exit "$status"
