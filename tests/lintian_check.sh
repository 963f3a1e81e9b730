#!/usr/bin/env bash
# lintian --pedantic on what scripts/package built (a .changes names the
# source and the binary packages) reports no tag at all, but for the
# informational tags allowed below, each for its reason.
# Usage: lintian_check.sh CHANGES_OR_DEB
set -uo pipefail

# out-of-date-standards-version: debian/control declares the policy version
# that the oldest release the package is built on knows (Debian 12's lintian
# knows 4.6.2 and warns of a newer one); Debian 13's lintian, which knows a
# later one, says so as information.
allowed_info=(out-of-date-standards-version)

output="$(lintian --pedantic --display-info "$1" 2>&1 | grep -v 'running with root privileges')"
echo "lintian $(lintian --version | grep -o '[0-9][0-9.a-z+~-]*' | head -1) --pedantic on $(basename "$1"): ${output:-no tags}"
status=0
while read -r line; do
    [ -n "$line" ] || continue
    # "I: vemra-lotto source: tag details" or "E: vemra-lotto: tag details"
    severity="${line%%:*}" tag="$(sed -E 's/^[A-Z]: [^:]+: ([^ ]+).*/\1/' <<<"$line")"
    if [ "$severity" = I ] && printf '%s\n' "${allowed_info[@]}" | grep -qx -- "$tag"; then
        echo "allowed: $tag (its reason is in $(basename "$0"))"
    else
        echo "FAIL: $line"
        status=1
    fi
done <<<"$output"
exit "$status"
