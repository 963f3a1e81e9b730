#!/usr/bin/env bash
# Without a display the program must say so, in the user's language, and end
# with status 1: no abort, no core dump. The language comes from the locale
# variables as Qt reads them. Usage: no_display.sh PROGRAM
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

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
