#!/usr/bin/env bash
# The WebKit driver's package is found by the name this release gives it,
# under the shell options every script runs with (pipefail among them), and
# it is a package apt can install here. Where apt has no package lists yet
# (before any set-up), it is skipped, saying so. Usage: webkit_driver_check.sh SOURCE_DIR
set -euo pipefail
shopt -s inherit_errexit
ROOT="$1"
source "$ROOT/scripts/lib/packages.sh"
if ! compgen -G "/var/lib/apt/lists/*_Packages*" >/dev/null; then
    echo "skipped: apt has no package lists here"
    exit 77
fi
# Where the lists are there, the function must not need to fetch them. (Said
# on stderr: what it prints on stdout is the name, read inside $(...).)
apt_get() { echo "FAIL: webkit_driver_package ran apt-get $*" >&2; exit 1; }
apt-get() { apt_get "$@"; }
name="$(webkit_driver_package)"
case "$name" in
webkit2gtk-driver | webkitgtk-webdriver) ;;
*) echo "FAIL: webkit_driver_package gave '$name'"; exit 1 ;;
esac
candidate="$(apt-cache policy "$name" | awk '$1 == "Candidate:" { print $2 }')"
if [ -z "$candidate" ] || [ "$candidate" = "(none)" ]; then
    echo "FAIL: $name, as webkit_driver_package names it, has no candidate here"
    exit 1
fi
echo "ok: the WebKit driver is $name $candidate here"
