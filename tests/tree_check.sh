#!/usr/bin/env bash
# The tree's digest, which decides whether built packages are this tree's:
# an export of an export keeps it; any change of a file's bytes, mode or name
# changes it; what a build or a test leaves in the tree does not.
# Usage: tree_check.sh SOURCE_DIR
set -euo pipefail
source "$1/scripts/lib/tree.sh"
work="$(mktemp -d "${TMPDIR:-/var/tmp}/tree-check.XXXXXX")"
trap 'rm -rf --one-file-system "$work"' EXIT
status=0
mkdir -p "$work/tree/ui" "$work/tree/scripts"
echo 'int main() {}' >"$work/tree/ui/main.cpp"
printf '#!/bin/sh\n' >"$work/tree/scripts/run"
chmod 755 "$work/tree/scripts/run"
base="$(tree_digest "$work/tree")"

# expect same|differs WHAT COMMAND...: runs COMMAND on a copy of the tree,
# then compares that copy's digest with the tree's.
expect() {
    local want="$1" what="$2" got
    shift 2
    rm -rf "$work/copy" && cp -a "$work/tree" "$work/copy"
    (cd "$work/copy" && "$@")
    got=same
    [ "$(tree_digest "$work/copy")" = "$base" ] || got=differs
    if [ "$got" = "$want" ]; then
        echo "ok: $what: the digest $got"
    else
        echo "FAIL: $what: the digest $got"
        status=1
    fi
}
expect same "nothing changed" true
expect differs "a byte changed" sed -i 's/{}/{ }/' ui/main.cpp
expect differs "a mode changed" chmod 644 scripts/run
expect differs "a file renamed" mv ui/main.cpp ui/Main.cpp
expect differs "a file added" touch ui/new.h
expect same "a build folder added" bash -c 'mkdir build-web && touch build-web/x'
expect same "npm's tools installed" bash -c 'mkdir -p tests/node_modules && touch tests/node_modules/x'
expect same "Python's cache written" bash -c 'mkdir -p ui/__pycache__ && touch ui/__pycache__/x.pyc'
expect differs "a folder named like a build, deeper" bash -c 'mkdir -p ui/build && touch ui/build/x'

# A copy exported from a tree without git is the same tree.
mkdir -p "$work/tree/build" "$work/tree/ui/__pycache__" "$work/export"
touch "$work/tree/build/CMakeCache.txt" "$work/tree/ui/__pycache__/x.pyc"
export_tree "$work/tree" "$work/export"
if [ "$(tree_digest "$work/export")" = "$base" ] && [ ! -e "$work/export/build" ]; then
    echo "ok: an export keeps the digest and leaves the builds out"
else
    echo "FAIL: an export changed the digest or kept a build"
    status=1
fi
exit "$status"
