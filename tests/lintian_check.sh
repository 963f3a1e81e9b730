#!/usr/bin/env bash
# lintian --pedantic on what scripts/package built (a .changes names the
# source and the binary packages) reports no tag at all, but for the
# informational tags allowed below, each for its reason.
# Usage: lintian_check.sh CHANGES_OR_DEB
set -uo pipefail

# Each asks for what Debian 12, the oldest release the package is built on,
# cannot take; a later lintian says so, as information (I) or pedantry (P):
# - I out-of-date-standards-version: debian/control declares the policy
#   version Debian 12's lintian knows (4.6.2; it warns of a newer one);
# - P package-uses-old-debhelper-compat-version: 13 is the highest level
#   Debian 12's debhelper (13.11) holds stable; 14 is a beta there;
# - P redundant-priority-optional-field: Debian 12's lintian asks for the
#   field (recommended-field), which a later dpkg takes as the default;
# - P redundant-rules-requires-root-no-field: Debian 12's dpkg (1.21) builds
#   as root without it (its default is binary-targets).
allowed=("I out-of-date-standards-version" "P package-uses-old-debhelper-compat-version"
         "P redundant-priority-optional-field" "P redundant-rules-requires-root-no-field")

output="$(lintian --pedantic --display-info "$1" 2>&1 | grep -v 'running with root privileges')"
echo "lintian $(lintian --version | grep -o '[0-9][0-9.a-z+~-]*' | head -1) --pedantic on $(basename "$1"): ${output:-no tags}"
status=0
while read -r line; do
    [ -n "$line" ] || continue
    # "I: vemra-lotto source: tag details" or "E: vemra-lotto: tag details"
    severity="${line%%:*}" tag="$(sed -E 's/^[A-Z]: [^:]+: ([^ ]+).*/\1/' <<<"$line")"
    if printf '%s\n' "${allowed[@]}" | grep -qx -- "$severity $tag"; then
        echo "allowed: $tag (its reason is in $(basename "$0"))"
    else
        echo "FAIL: $line"
        status=1
    fi
done <<<"$output"
exit "$status"
