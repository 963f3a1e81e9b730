#!/usr/bin/env bash
# Without a display the program must say so and end with status 1: no abort,
# no core dump. Usage: no_display.sh PROGRAM
set -uo pipefail
program="$1"
failed=0

expect_clear_failure() {
    local label="$1" pattern="$2"
    shift 2
    local output status
    output="$("$@" 2>&1)"
    status=$?
    if [ "$status" -ne 1 ] || ! grep -q "$pattern" <<<"$output"; then
        echo "FAIL: $label: status $status, output:"
        echo "$output"
        failed=$((failed + 1))
    else
        echo "ok: $label: status 1, says: $(grep -m1 "$pattern" <<<"$output")"
    fi
}

expect_clear_failure "no DISPLAY" "no display" \
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
expect_clear_failure "unreachable DISPLAY" "cannot open the display" \
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:8765 "$program"

echo "$((2 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
