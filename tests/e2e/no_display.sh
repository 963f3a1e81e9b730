#!/usr/bin/env bash
# Without a display the program must say so, in the user's language, and end
# with status 1: no abort, no core dump. The language comes from the locale
# variables as Qt reads them; every language of the one list (LINGUAS) is
# tried, and what it must say is read from its catalogue source. A platform
# named in QT_QPA_PLATFORM needs no display, and the program starts there.
# Usage: no_display.sh PROGRAM LINGUAS TS_DIR
set -uo pipefail
program="$1" linguas="$2" ts_dir="$3"
passed=0 failed=0
mapfile -t languages < <(grep -v '^#' "$linguas" | grep .)

# said LANGUAGE SOURCE: what the program says for SOURCE in LANGUAGE ("en": SOURCE).
said() {
    [ "$1" != en ] || { echo "$2"; return; }
    /usr/bin/python3 - "$ts_dir/lotto_$1.ts" "$2" <<'PY'
import sys, xml.etree.ElementTree as ET
for message in ET.parse(sys.argv[1]).getroot().iter("message"):
    if message.findtext("source") == sys.argv[2]:
        print(message.findtext("translation"))
PY
}

# expect_clear_failure LABEL LANGUAGE SOURCE VARIABLE=VALUE...: runs the
# program with no locale of the caller's but the variables given, and expects
# it to say SOURCE in LANGUAGE.
expect_clear_failure() {
    local label="$1" text
    text="$(said "$2" "$3")"
    shift 3
    local output status
    output="$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        -u DISPLAY "$@" "$program" 2>&1)"
    status=$?
    if [ "$status" -ne 1 ] || [ -z "$text" ] || ! grep -qF -- "vemra-lotto: $text" <<<"$output"; then
        echo "FAIL: $label: status $status, output:"
        echo "$output"
        echo "(expected status 1 and: vemra-lotto: $text)"
        failed=$((failed + 1))
    else
        echo "ok: $label: status 1, says: $text"
        passed=$((passed + 1))
    fi
}

no_display="no display: DISPLAY and WAYLAND_DISPLAY are not set. Start it from a desktop session, or under xvfb-run."
unreachable="cannot open the display; it needs a desktop session (or xvfb-run)."
for code in "${languages[@]}"; do
    expect_clear_failure "no DISPLAY, LANG $code" "$code" "$no_display" LANG="${code}_${code^^}.UTF-8"
    expect_clear_failure "unreachable DISPLAY, LANG $code" "$code" "$unreachable" \
        LANG="${code}_${code^^}.UTF-8" DISPLAY=:8765
done

# Which variable wins, with three languages of the list (or as many as it has).
a="${languages[0]}" b="${languages[1 % ${#languages[@]}]}" c="${languages[2 % ${#languages[@]}]}"
expect_clear_failure "no DISPLAY, C locale" en "$no_display" LANG=C.UTF-8
expect_clear_failure "LC_MESSAGES $b over LANG $a" "$b" "$no_display" \
    LANG="$a.UTF-8" LC_MESSAGES="$b.UTF-8"
expect_clear_failure "LC_ALL $c over LC_MESSAGES $b" "$c" "$no_display" \
    LC_MESSAGES="$b.UTF-8" LC_ALL="$c.UTF-8"
expect_clear_failure "LANGUAGE $b, then $a" "$b" "$no_display" LANGUAGE="$b:$a" LANG="$a.UTF-8"
expect_clear_failure "LANGUAGE unshipped Klingon, then $c" "$c" "$no_display" \
    LANGUAGE="tlh:$c" LANG="$a.UTF-8"
expect_clear_failure "LANGUAGE English before $a" en "$no_display" LANGUAGE="en:$a" LANG="$a.UTF-8"
expect_clear_failure "$a of another country reads $a" "$a" "$no_display" LANG="${a}_MX.UTF-8"
expect_clear_failure "unshipped Klingon falls back to English" en "$no_display" LANG=tlh.UTF-8
expect_clear_failure "unreachable DISPLAY" en "$unreachable" LANG=C.UTF-8 DISPLAY=:8765
expect_clear_failure "DISPLAY and WAYLAND_DISPLAY set but empty" en "$no_display" \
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
