#!/usr/bin/env bash
# Run as root where the program has just been installed: adds only now the
# test's own tools (a display, a bus and the reader), then starts the installed
# program on Xvfb, presses Start and reads valid tickets back through the
# accessibility bus. Usage: installed.sh PROGRAM
set -euo pipefail
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
echo "installed program: $program"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth xdotool \
    imagemagick dbus dbus-x11 at-spi2-core python3 python3-pyatspi python3-xlib >/dev/null
"$here/session.sh" /usr/bin/python3 "$here/press_start.py" "$program" \
    2> >(grep -v -e dbus-daemon -e SpiRegistry >&2)
