#!/usr/bin/env bash
# The packages the checks read, in PACKAGE_DIR: those scripts/package already
# built in the tree's build-package/ when they were built from this very tree
# (the README's route builds them there), else built now by scripts/package.
# Usage: package_build.sh SOURCE_DIR PACKAGE_DIR
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
package_dir="$2"
built="$source_dir/build-package"
source "$source_dir/scripts/lib/tree.sh"

if [ -f "$built/source.digest" ]; then
    export="$(mktemp -d "${TMPDIR:-/var/tmp}/export.XXXXXX")"
    trap 'rm -rf --one-file-system "$export"' EXIT
    export_tree "$source_dir" "$export"
    if [ "$(tree_digest "$export")" = "$(cat "$built/source.digest")" ]; then
        rm -rf "$package_dir"
        cp -a "$built" "$package_dir"
        echo "the packages in $built were built from this tree: taken as they are"
        ls "$package_dir"
        exit 0
    fi
    echo "the packages in $built were built from another tree: building again"
fi
LOTTO_PACKAGE_BUILD_DIR="$package_dir" exec "$source_dir/scripts/package"
