#!/bin/sh
# Runs a Windows program under Wine, as CTest's emulator for a tree built for
# Windows: in the Wine prefix PREFIX (made on first use, quietly, without
# asking to install Wine's .NET or browser), finding its DLLs in the folders
# of DLL_PATH (Linux paths, colon-separated).
# Usage: wine.sh PREFIX DLL_PATH PROGRAM [ARGS...]
set -eu
WINEPREFIX="$1"
WINEPATH="$(printf '%s' "$2" | sed -e 's|:|;Z:|g' -e 's|^|Z:|' -e 's|/|\\|g')"
shift 2
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEPATH WINEDEBUG WINEDLLOVERRIDES
exec wine "$@"
