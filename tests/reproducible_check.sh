#!/usr/bin/env bash
# The package is reproducible: the committed tree, exported into a folder of
# another name and packaged by scripts/package at a later time, gives the very
# bytes of the package scripts/package built in PACKAGE_DIR.
# Usage: reproducible_check.sh SOURCE_DIR PACKAGE_DIR
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
first="$(ls "$2"/deb/*.deb)"
# On the first build's filesystem: CPack from CMake 4 counts directories'
# sizes on disk into Installed-Size, and those differ between filesystems.
work="$(mktemp -d "$(dirname "$(cd "$2" && pwd)")/reproducible.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The tree as committed (git archive keeps the commit's time on every file);
# in an exported tree without git, the tree itself with its time stamps.
copy="$work/second/deeper-copy"
mkdir -p "$copy"
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
    if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
        echo "skipped: the work tree has uncommitted changes, and the package is made of the commit"
        [ -z "${LOTTO_CI:-}" ] || { echo "CI skips no check"; exit 1; }
        exit 77
    fi
    git -C "$source_dir" archive --format=tar HEAD | tar -x -C "$copy"
else
    tar -C "$source_dir" --exclude='./build*' -cf - . | tar -x -C "$copy"
fi

sleep 1 # a later wall-clock time than the first build's
second="$(LOTTO_PACKAGE_BUILD_DIR="$copy/out" "$copy/scripts/package")"
for deb in "$first" "$second"; do
    echo "$deb: sha256 $(sha256sum "$deb" | cut -d' ' -f1)"
done
if ! cmp -s "$first" "$second"; then
    echo "FAIL: the two packages differ"
    exit 1
fi
echo "1 passed, 0 failed: both packages are byte-identical"
