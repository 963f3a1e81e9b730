# The machinery of .ci/run: stages in the foreground and beside it, each
# timed, and the table of their times. Sourced by .ci/run. Only a stage
# declared as one that may be left out (--may-leave-out WHY) may end with
# status 77, saying why it could not run here (another architecture's
# programs, where the kernel cannot run them): it stands in the table as left
# out, never as passed. From any other stage, 77 is a failure like any other.
# A stage CI chooses not to run on this machine (skip_stage) stands there too,
# with its reason and the command that runs it by hand.
set -euo pipefail
started=$SECONDS
out="$(mktemp -d "${TMPDIR:-/var/tmp}/ci.XXXXXX")"
declare -A pids=() names=() may_leave_out=() skipped=() began=()
stages=() left_out=()
# How long a stage in the background may run before join fails it: a guard
# against a hang, past any stage's time on a two-core machine.
stage_limit="${LOTTO_CI_STAGE_LIMIT:-3600}"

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

# left_out_row NAME WHY [SUFFIX]: the table's row for a stage left out (NAME,
# then SUFFIX), and its name for the run's last lines.
left_out_row() {
    stages+=("| $1${3:-} | **left out**: $2 | $(elapsed) |")
    left_out+=("$1")
}
# not_declared NAME: says that a stage ended with 77 without the right to.
not_declared() {
    echo "=== $1 ended with status 77, as a stage that could not run here; it is not one declared" \
        "as one that may be left out, so it failed"
}

# stage [--may-leave-out WHY] NAME COMMAND...: runs a stage and records its time.
stage() {
    local why="" begun=$SECONDS status=0
    [ "$1" != "--may-leave-out" ] || { why="$2"; shift 2; }
    local name="$1"
    shift
    check_beside
    echo "=== $(elapsed) $name"
    "$@" || status=$?
    if ((status == left_out_status)) && [ -n "$why" ]; then
        left_out_row "$name" "$why, as it said"
    else
        ((status != left_out_status)) || not_declared "$name"
        ((status == 0)) || fail "$name" "$status"
        stages+=("| $name | $((SECONDS - begun)) s | $(elapsed) |")
    fi
    check_beside
}

# beside [--may-leave-out WHY] KEY NAME COMMAND...: runs a stage in the
# background, its output kept until joined; join KEY shows it, and fails the
# run if the stage failed, or ran past the stage limit. stage and join end the
# run as soon as any background stage has failed.
beside() {
    local why=""
    [ "$1" != "--may-leave-out" ] || { why="$2"; shift 2; }
    local key="$1"
    names[$key]="$2"
    may_leave_out[$key]="$why"
    began[$key]=$SECONDS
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
        ((status == 0)) || ( ((status == left_out_status)) && [ -n "$why" ]) ||
            { touch "$out/$key.failed"; exit "$status"; }
        exit "$status"
    ) >"$out/$key.log" 2>&1 &
    pids[$key]=$!
}
join() {
    local key="$1" begun=$SECONDS status=0
    if [ -n "${skipped[$key]:-}" ]; then
        return 0
    fi
    while kill -0 "${pids[$key]}" 2>/dev/null && ((SECONDS - began[$key] < stage_limit)); do
        sleep 1
    done
    if kill -0 "${pids[$key]}" 2>/dev/null; then
        echo "=== $(elapsed) ${names[$key]} (in the background) ran past the stage limit of" \
            "$stage_limit s; what it printed:"
        cat "$out/$key.log"
        fail "${names[$key]}" 124
    fi
    wait "${pids[$key]}" || status=$?
    unset "pids[$key]"
    echo "=== $(elapsed) ${names[$key]} (in the background)"
    cat "$out/$key.log"
    if ((status == left_out_status)) && [ -n "${may_leave_out[$key]}" ]; then
        left_out_row "${names[$key]}" "${may_leave_out[$key]}, as it said" " (in the background)"
        return 0
    fi
    ((status != left_out_status)) || not_declared "${names[$key]}"
    ((status == 0)) || fail "${names[$key]}" "$status"
    stages+=("| ${names[$key]} (in the background) | $(cat "$out/$key.seconds") s; then waited $((SECONDS - begun)) s | $(elapsed) |")
}

# skip_stage KEY NAME WHY COMMAND: a stage CI does not run on this machine,
# for the reason WHY; the table gives the command that runs it by hand, and
# join KEY passes over it.
skip_stage() {
    skipped[$1]=1
    echo "=== $(elapsed) $2: not run here, as $3; by hand: $4"
    left_out_row "$2" "not run, as $3; by hand: \`$4\`"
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
    ((${#left_out[@]} == 0)) || printf '=== left out (the table says why): %s\n' "${left_out[@]}"
}
