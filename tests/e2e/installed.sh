#!/usr/bin/env bash
# Run as root where the program has just been installed: adds only now the
# test's own tools (a display, a bus and the reader, as the package's test
# "installed-program" names them in debian/tests/control), then starts the
# installed program on Xvfb, presses Start and reads valid tickets back
# through the accessibility bus. Usage: installed.sh PROGRAM
set -euo pipefail
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$here/../.." && pwd)"
source "$ROOT/scripts/lib/packages.sh"
echo "installed program: $program"
# shellcheck disable=SC2046 # one package name a line
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    $(control_packages "$ROOT/debian/tests/control" Depends installed-program) >/dev/null
"$here/session.sh" /usr/bin/python3 "$here/press_start.py" "$program" \
    2> >(grep -v -e dbus-daemon -e SpiRegistry >&2)
