#!/usr/bin/env bash
# CI's stage machinery (.ci/stages.sh): a stage declared as one that may be
# left out and that could not run here (status 77) stands in the table as left
# out, with its reason, and is named at the end, in the foreground and in the
# background alike, and never as passed; 77 from any other stage fails the run,
# as does any other failure, with the stage's status; a stage CI chose not to
# run gives its reason and its command; a stage in the background that runs
# past the stage limit fails the run. Each case runs a small CI of its own.
# Usage: ci_stages_check.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"
work="$(mktemp -d "${TMPDIR:-/var/tmp}/ci-stages.XXXXXX")"
trap 'rm -rf "$work"' EXIT

status=0
# Each line, tab-separated: the stages' script, the status it must end with,
# then the patterns (extended regular expressions) its output must hold.
while IFS=$'\t' read -r script want patterns; do
    code=0
    TMPDIR="$work" bash -c "set -euo pipefail; source '$source_dir/.ci/stages.sh'; $script" \
        >"$work/out" 2>&1 || code=$?
    faults=()
    ((code == want)) || faults+=("status $code, not $want")
    IFS=$'\t' read -ra wanted <<<"$patterns"
    for pattern in "${wanted[@]}"; do
        grep -qE -- "$pattern" "$work/out" || faults+=("no line matching '$pattern'")
    done
    if ((${#faults[@]} == 0)); then
        echo "ok: $script"
    else
        echo "FAIL: $script: ${faults[*]}; it printed:"
        sed 's/^/   /' "$work/out"
        status=1
    fi
done <<'EOF_CASES'
stage one true; table	0	^\| one \| [0-9]+ s \|	^=== CI passed in [0-9]+ s$
stage one true; stage --may-leave-out "no emulator" gone bash -c 'echo cannot here; exit 77'; table	0	^cannot here$	^\| gone \| \*\*left out\*\*: no emulator, as it said	^=== left out \(the table says why\): gone$
beside --may-leave-out "no emulator" arm "arm" bash -c 'echo cannot here; exit 77'; stage one true; join arm; table	0	^cannot here$	^\| arm \(in the background\) \| \*\*left out\*\*: no emulator	^=== left out \(the table says why\): arm$
stage one true; stage sly bash -c 'exit 77'; table	77	^=== sly ended with status 77.*not one declared	^=== failed at [0-9]+:[0-9]+: sly$
beside sly "sly" bash -c 'exit 77'; join sly; table	77	^=== sly ended with status 77.*not one declared	^=== failed at [0-9]+:[0-9]+: sly$
skip_stage arm "arm" "few cores" "make arm"; stage one true; join arm; table	0	^\| arm \| \*\*left out\*\*: not run, as few cores; by hand: `make arm` \|	^=== left out \(the table says why\): arm$	^=== CI passed in
stage one true; stage broken bash -c 'exit 3'; table	3	^=== failed at [0-9]+:[0-9]+: broken$
beside broken "broken" bash -c 'exit 1'; join broken; table	1	^=== failed at [0-9]+:[0-9]+: broken$
stage_limit=1; beside hung "hung" sleep 60; join hung; table	124	^=== [0-9:]+ hung \(in the background\) ran past the stage limit of 1 s	^=== failed at [0-9]+:[0-9]+: hung$
EOF_CASES
# A run in which nothing was left out says nothing of it.
TMPDIR="$work" bash -c "set -euo pipefail; source '$source_dir/.ci/stages.sh'; stage one true; table" >"$work/out" 2>&1
if grep -q "left out" "$work/out"; then
    echo "FAIL: a run with every stage run names a stage left out:"
    cat "$work/out"
    status=1
else
    echo "ok: a run with every stage run names none left out"
fi
exit "$status"
