#!/usr/bin/env bash
# Runs a route of the documents exactly as written: every sh block of the
# section under the heading given, in the Markdown FILE (README.md,
# CONTRIBUTING.md, docs/...), up to the next heading, in bash with -e from the
# top of the tree; apt-get's questions are answered yes, as a user would. With
# a program's path, the installed program then opens its window and draws
# (e2e/installed.sh). Usage: readme_route.sh FILE HEADING [PROGRAM]
set -euo pipefail
(($# >= 2)) || { echo "usage: readme_route.sh FILE HEADING [PROGRAM]" >&2; exit 2; }
file="$1" heading="$2"
tree="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

commands="$(awk -v heading="$heading" '
    /^#+ / { inside = (substr($0, index($0, " ") + 1) == heading); next }
    inside && /^```sh$/ { block = 1; next }
    block && /^```$/ { block = 0; next }
    block { print }' "$tree/$file")"
[ -n "$commands" ] || { echo "$file: no sh block under the heading '$heading'" >&2; exit 1; }

echo "== $file, '$heading', as written:"
sed 's/^/   /' <<<"$commands"
# A fresh machine's package lists may be empty. (Fetched as the scripts
# fetch them, one apt at a time, beside CI's other stages.)
if [ "$(id -u)" -eq 0 ] && grep -q 'apt-get install' <<<"$commands"; then
    source "$tree/scripts/lib/packages.sh"
    apt_get update -qq
fi
cd "$tree"
bash -euxo pipefail -c "$commands" < <(yes)
[ "$#" -lt 3 ] || "$tree/tests/e2e/installed.sh" "$3"
