#!/usr/bin/env bash
# Without a display the program must say so, in the user's language, and end
# with status 1: no abort, no core dump. The language comes from the locale
# variables as Qt reads them. A platform named in QT_QPA_PLATFORM needs no
# display, and the program starts there. Usage: no_display.sh PROGRAM
set -uo pipefail
program="$1"
passed=0 failed=0

# expect_clear_failure LABEL PATTERN VARIABLE=VALUE...: runs the program with
# no locale of the caller's but the variables given.
expect_clear_failure() {
    local label="$1" pattern="$2"
    shift 2
    local output status
    output="$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        -u DISPLAY "$@" "$program" 2>&1)"
    status=$?
    if [ "$status" -ne 1 ] || ! grep -q "$pattern" <<<"$output"; then
        echo "FAIL: $label: status $status, output:"
        echo "$output"
        failed=$((failed + 1))
    else
        echo "ok: $label: status 1, says: $(grep -m1 "$pattern" <<<"$output")"
        passed=$((passed + 1))
    fi
}

no_display="no display: DISPLAY and WAYLAND_DISPLAY are not set"
expect_clear_failure "no DISPLAY, C locale" "$no_display" LANG=C.UTF-8
expect_clear_failure "no DISPLAY, LANG German" "kein Bildschirm: DISPLAY und WAYLAND_DISPLAY" \
    LANG=de_DE.UTF-8
expect_clear_failure "LC_MESSAGES French over LANG German" "aucun écran" \
    LANG=de_DE.UTF-8 LC_MESSAGES=fr_FR.UTF-8
expect_clear_failure "LC_ALL Dutch over LC_MESSAGES French" "geen beeldscherm" \
    LC_MESSAGES=fr_FR.UTF-8 LC_ALL=nl_NL.UTF-8
expect_clear_failure "LANGUAGE Polish, then German" "brak ekranu" \
    LANGUAGE=pl:de LANG=de_DE.UTF-8
expect_clear_failure "LANGUAGE unshipped Portuguese, then Italian" "nessuno schermo" \
    LANGUAGE=pt_BR:it LANG=de_DE.UTF-8
expect_clear_failure "LANGUAGE English before German" "$no_display" \
    LANGUAGE=en:de LANG=de_DE.UTF-8
expect_clear_failure "Spanish of Mexico reads Spanish" "no hay pantalla" LANG=es_MX.UTF-8
expect_clear_failure "unshipped Japanese falls back to English" "$no_display" LANG=ja_JP.UTF-8
expect_clear_failure "unreachable DISPLAY" "cannot open the display" LANG=C.UTF-8 DISPLAY=:8765
expect_clear_failure "unreachable DISPLAY, German" "der Bildschirm lässt sich nicht öffnen" \
    LANG=de_DE.UTF-8 DISPLAY=:8765

expect_clear_failure "DISPLAY and WAYLAND_DISPLAY set but empty" "$no_display" \
    LANG=C.UTF-8 DISPLAY= WAYLAND_DISPLAY=

# With Qt's offscreen platform the program starts without a display, and runs
# until it is stopped.
output="$(env -u DISPLAY -u WAYLAND_DISPLAY LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    timeout 3 "$program" 2>&1)"
status=$?
if [ "$status" -ne 124 ] || grep -q "display" <<<"$output"; then
    echo "FAIL: offscreen platform, no display: status $status (124 expected: still running), output:"
    echo "$output"
    failed=$((failed + 1))
else
    echo "ok: offscreen platform, no display: started and ran until stopped"
    passed=$((passed + 1))
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
