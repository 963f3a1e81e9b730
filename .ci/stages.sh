# The machinery of .ci/run: stages in the foreground and beside it, each
# timed, and the table of their times. Sourced by .ci/run. A stage that ends
# with status 77 could not run on this machine (another architecture's
# programs, where nothing here can run them): it says why, and stands in the
# table as left out, never as passed.
set -euo pipefail
started=$SECONDS
out="$(mktemp -d "${TMPDIR:-/var/tmp}/ci.XXXXXX")"
declare -A pids=() names=()
stages=() left_out=()

# A run that ends early ends its background stages too, each with its
# process group (a fresh root's namespace ends with its unshare), then
# removes their files.
cleanup() {
    local key group groups=() deadline=$((SECONDS + 30))
    for key in "${!pids[@]}"; do
        kill -KILL "${pids[$key]}" 2>/dev/null || true
        [ -s "$out/$key.group" ] || continue
        group="$(cat "$out/$key.group")"
        kill -KILL -- "-$group" 2>/dev/null || true
        groups+=("$group")
    done
    wait 2>/dev/null # the stages killed, as meant
    for group in "${groups[@]}"; do
        while kill -0 -- "-$group" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.2; done
    done
    rm -rf --one-file-system "$out"
}
trap cleanup EXIT

# elapsed: minutes and seconds since the run began, as 12:34.
elapsed() { printf '%d:%02d' $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)); }

# fail NAME STATUS: ends the run at once, saying when and where.
fail() {
    echo "=== failed at $(elapsed): $1"
    exit "$2"
}

left_out_status=77

# stage NAME COMMAND...: runs a stage and records its time.
stage() {
    local name="$1" begun=$SECONDS status=0
    shift
    check_beside
    echo "=== $(elapsed) $name"
    "$@" || status=$?
    if ((status == left_out_status)); then
        stages+=("| $name | **left out**: could not run here, as it said | $(elapsed) |")
        left_out+=("$name")
    else
        ((status == 0)) || fail "$name" "$status"
        stages+=("| $name | $((SECONDS - begun)) s | $(elapsed) |")
    fi
    check_beside
}

# beside KEY NAME COMMAND...: runs a stage in the background, its output kept
# until joined; join KEY shows it, and fails the run if the stage failed.
# stage and join end the run as soon as any background stage has failed.
beside() {
    local key="$1"
    names[$key]="$2"
    echo "=== $(elapsed) $2 (in the background)"
    shift 2
    (
        begun=$SECONDS
        export TMPDIR="$out" # what it leaves goes with the run's files
        status=0
        # A process group of its own, which cleanup ends whole.
        # shellcheck disable=SC2016 # the inner shell expands its own
        setsid --wait bash -c 'echo "$$" >"$0" && exec "$@"' "$out/$key.group" "$@" || status=$?
        echo "$((SECONDS - begun))" >"$out/$key.seconds"
        ((status == 0 || status == left_out_status)) || { touch "$out/$key.failed"; exit 1; }
        exit "$status"
    ) >"$out/$key.log" 2>&1 &
    pids[$key]=$!
}
join() {
    local key="$1" begun=$SECONDS status=0
    wait "${pids[$key]}" || status=$?
    unset "pids[$key]"
    echo "=== $(elapsed) ${names[$key]} (in the background)"
    cat "$out/$key.log"
    if ((status == left_out_status)); then
        stages+=("| ${names[$key]} (in the background) | **left out**: could not run here, as it said | $(elapsed) |")
        left_out+=("${names[$key]}")
        return 0
    fi
    ((status == 0)) || fail "${names[$key]}" "$status"
    stages+=("| ${names[$key]} (in the background) | $(cat "$out/$key.seconds") s; then waited $((SECONDS - begun)) s | $(elapsed) |")
}
# check_beside: joins, and so fails, any background stage that has failed.
check_beside() {
    local key
    for key in "${!pids[@]}"; do
        [ ! -e "$out/$key.failed" ] || join "$key"
    done
}

# table: the stages' times, and the run's.
table() {
    echo "=== Stages"
    echo "| Stage | Time | Ended at |"
    echo "|---|---|---|"
    printf '%s\n' "${stages[@]}"
    echo "=== CI passed in $((SECONDS - started)) s"
    ((${#left_out[@]} == 0)) || printf '=== left out, as this machine could not run it: %s\n' "${left_out[@]}"
}
