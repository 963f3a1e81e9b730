#!/usr/bin/env bash
# The package is reproducible: the committed tree, exported into two folders
# of different names and packaged by scripts/package at two different times,
# gives byte-identical .deb files.
# Usage: reproducible_check.sh SOURCE_DIR
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The tree as committed (git archive keeps the commit's time on every file);
# in an exported tree without git, the tree itself with its time stamps.
export_tree() {
    mkdir -p "$1"
    if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
        git -C "$source_dir" archive --format=tar HEAD | tar -x -C "$1"
    else
        tar -C "$source_dir" --exclude='./build*' -cf - . | tar -x -C "$1"
    fi
}

sums=()
for copy in first-copy second/deeper-copy; do
    export_tree "$work/$copy"
    deb="$(LOTTO_PACKAGE_BUILD_DIR="$work/$copy/out" "$work/$copy/scripts/package")"
    sum="$(sha256sum "$deb" | cut -d' ' -f1)"
    echo "$work/$copy: $(basename "$deb") sha256 $sum ($(date -u +%T))"
    sums+=("$sum")
    sleep 2 # a later wall-clock time for the second build
done
if [ "${sums[0]}" != "${sums[1]}" ]; then
    echo "FAIL: the two packages differ"
    exit 1
fi
echo "1 passed, 0 failed: both packages are byte-identical"
