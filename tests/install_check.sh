#!/usr/bin/env bash
# Run as root in a fresh Debian root (scripts/fresh-root): installs the given
# package with apt, which must pull in everything the program needs, then
# starts the installed program on Xvfb, presses Start and reads valid tickets
# back through the accessibility bus (e2e/installed.sh).
# Usage: install_check.sh DEB
set -euo pipefail
deb="$(realpath "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export DEBIAN_FRONTEND=noninteractive

apt-get update -qq
echo "== apt-get install $(basename "$deb") on Debian $(cat /etc/debian_version)"
apt-get install -y "$deb" >/tmp/install.log 2>&1 || { cat /tmp/install.log; exit 1; }
grep -E '^(Need to get|After this operation)' /tmp/install.log
pulled="$(sed -n '/^The following NEW packages will be installed:/,/^[0-9]* upgraded/p' /tmp/install.log |
    sed '1d;$d' | tr -s ' \n' ' ')"
echo "pulled in ($(wc -w <<<"$pulled") packages):$pulled"
echo "vemra-lotto Installed-Size: $(dpkg-query -W -f='${Installed-Size}' vemra-lotto) KiB"
command -v vemra-lotto >/dev/null || PATH="$PATH:/usr/games"
"$here/e2e/installed.sh" "$(command -v vemra-lotto)"
