#!/usr/bin/env bash
# Every section of the documents that shows commands (an sh block) is run by
# CI: as written, by tests/readme_route.sh in .ci/run, or in the way
# docs/ci.md's table of the other sections says. Usage: docs_routes_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
status=0
# FILE<TAB>HEADING of each section that holds an sh block.
shown="$(for file in README.md CONTRIBUTING.md docs/*.md; do
    awk -v file="$file" '/^#+ / { heading = substr($0, index($0, " ") + 1) }
        /^```sh$/ && !seen[heading]++ { print file "\t" heading }' "$file"
done)"
while IFS=$'\t' read -r file heading; do
    if grep -qF "tests/readme_route.sh $file \"$heading\"" .ci/run; then
        echo "ok: $file, \"$heading\": run as written by .ci/run"
    elif grep -qF "| $file | $heading |" docs/ci.md; then
        echo "ok: $file, \"$heading\": as docs/ci.md says"
    else
        echo "FAIL: $file, \"$heading\" shows commands that CI neither runs nor names in docs/ci.md"
        status=1
    fi
done <<<"$shown"
# And every route CI runs still finds its section.
while read -r file heading; do
    grep -qxF "$heading" <(awk '/^#+ / { print substr($0, index($0, " ") + 1) }' "$file") ||
        { echo "FAIL: .ci/run runs $file, \"$heading\", which has no such heading"; status=1; }
done < <(grep -o 'tests/readme_route.sh [^ ]* "[^"]*"' .ci/run | sed -e 's/^tests\/readme_route.sh //' -e 's/"//g')
exit "$status"
