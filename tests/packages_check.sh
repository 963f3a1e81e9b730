#!/usr/bin/env bash
# The README's from-source route installs what building needs, as
# debian/control's Build-Depends names it (scripts/ install from there): the
# same packages, with build-essential's compiler and CMake's default
# generator in place of what only the package's build uses. And the package
# recommends what the README says it does.
# Usage: packages_check.sh SOURCE_DIR
set -euo pipefail
ROOT="$(cd "$1" && pwd)"
source "$ROOT/scripts/lib/packages.sh"

# Only the package's build uses these: debhelper, its Ninja, the tests
# (GoogleTest, python3) and appstreamcli, whose version picks a lintian override.
package_build_only="appstream debhelper-compat libgtest-dev ninja-build python3"
from_build_essential="g++ make"

expected="$(printf '%s\n' $(control_packages "$ROOT/debian/control" Build-Depends) $from_build_essential |
    grep -vxF -f <(tr ' ' '\n' <<<"$package_build_only") | sort -u)"
readme="$(awk '/^### From source$/ { inside = 1 } inside && /^apt-get install / { print; exit }' "$ROOT/README.md" |
    tr ' ' '\n' | grep -v -e '^apt-get$' -e '^install$' -e '^-' | sort -u)"
status=0
if [ "$readme" = "$expected" ]; then
    echo "ok: the README's from-source packages are debian/control's Build-Depends for a build from source"
else
    echo "FAIL: the README's from-source packages differ from debian/control's Build-Depends (< README, > debian/control):"
    diff <(echo "$readme") <(echo "$expected") | grep '^[<>]' || true
    status=1
fi

recommended="$(control_packages "$ROOT/debian/control" Recommends)"
said="$(tr -s '\n ' ' ' <"$ROOT/README.md" |
    grep -o '`[a-z0-9.+-]*` is installed, which the package recommends' | cut -d'`' -f2)"
[ -n "$said" ] || { echo "FAIL: the README no longer says what the package recommends"; status=1; }
for p in $said; do
    if grep -qx "$p" <<<"$recommended"; then
        echo "ok: the package recommends $p, as the README says"
    else
        echo "FAIL: the README says the package recommends $p; debian/control recommends: $recommended"
        status=1
    fi
done
exit "$status"
