#!/bin/sh
# Runs a Windows program under Wine, as CTest's emulator for a tree built for
# Windows: in the Wine prefix PREFIX (made on first use, quietly, without
# asking to install Wine's .NET or browser), finding its DLLs in the folders
# of DLL_PATH (Linux paths, colon-separated). With --qtest, the program is a
# QtTest program, whose log Wine does not pass through a pipe: it is written
# to a file and shown from there; and it has the prefix to itself, whose
# Wine server is ended before and after so that it serves this X display.
# Usage: wine.sh [--qtest] PREFIX DLL_PATH PROGRAM [ARGS...]
set -eu
qtest=false
if [ "$1" = --qtest ]; then
    qtest=true
    shift
fi
WINEPREFIX="$1"
WINEPATH="$(printf '%s' "$2" | sed -e 's|:|;Z:|g' -e 's|^|Z:|' -e 's|/|\\|g')"
shift 2
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEPATH WINEDEBUG WINEDLLOVERRIDES
$qtest || exec wine "$@"

log="$(mktemp)"
trap 'rm -f "$log"; wineserver -k 2>/dev/null || true' EXIT
wineserver -k 2>/dev/null || true
status=0
wine "$@" -o "Z:$(printf '%s' "$log" | sed 's|/|\\|g'),txt" || status=$?
cat "$log"
exit "$status"
