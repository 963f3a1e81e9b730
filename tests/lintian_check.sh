#!/usr/bin/env bash
# lintian --pedantic reports no tag at all on the package, informational
# ones included. Usage: lintian_check.sh DEB
set -uo pipefail
output="$(lintian --pedantic --display-info "$1" 2>&1 | grep -v 'running with root privileges')"
echo "lintian $(lintian --version | grep -o '[0-9][0-9.a-z+~-]*' | head -1) --pedantic on $(basename "$1"): ${output:-no tags}"
[ -z "$output" ]
