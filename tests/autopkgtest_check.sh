#!/usr/bin/env bash
# autopkgtest runs the package's own tests (debian/tests/control) against the
# package scripts/package built in PACKAGE_DIR, as Debian's CI does: on a
# fresh root of this machine's release (scripts/fresh-root) as its testbed,
# of the packages' own architecture (under emulation where it is another
# machine's), as a user of no privilege. Prints autopkgtest's summary, and keeps it
# beside the packages with the digest of their .changes.
# Usage: autopkgtest_check.sh [--once] PACKAGE_DIR
#   --once  where these very packages passed already, says so and ends
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ "$1" != "--in-root" ]; then
    once=false
    [ "$1" != "--once" ] || { once=true; shift; }
    dir="$(cd "$1" && pwd)"
    passed="$dir/autopkgtest.passed"
    digest="$(cat "$dir"/*.changes | sha256sum | cut -d' ' -f1)"
    if $once && [ -f "$passed" ] && [ "$(head -n 1 "$passed")" = "$digest" ]; then
        echo "== autopkgtest passed on these very packages (.changes sha256 $digest) already:"
        tail -n +2 "$passed"
        exit 0
    fi
    rm -f "$passed"
    release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    # The .changes names the source and the architectures built.
    arch="$(awk '$1 == "Architecture:" { for (i = 2; i <= NF; i++) if ($i != "source" && $i != "all") print $i }' \
        "$dir"/*.changes)"
    "$here/../scripts/fresh-root" --arch "$arch" --out "$dir" "$release" tests/autopkgtest_check.sh --in-root
    { echo "$digest"; cat "$dir/autopkgtest.summary"; } >"$passed"
    rm -f "$dir/autopkgtest.summary"
    exit 0
fi

# In the fresh root, as root, with the package's folder as /out.
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends autopkgtest >/dev/null
useradd --create-home tester
changes="$(ls /out/*.changes)"
echo "== autopkgtest $(dpkg-query -W -f='${Version}' autopkgtest) on Debian $(cat /etc/debian_version)" \
    "$(dpkg --print-architecture): $(basename "$changes")"
status=0
# A test that hangs is ended within CI's time (autopkgtest's own limit is
# almost three hours), with room for the unit tests under emulation.
autopkgtest --user=tester --timeout-test=3600 --summary-file=/tmp/summary "$changes" -- null \
    >/tmp/autopkgtest.log 2>&1 ||
    status=$?
# autopkgtest's status: 0 when every test passed, 2 when some were skipped and
# none failed, 4 and more for failures and errors.
((status == 0)) || { cat /tmp/autopkgtest.log; echo "autopkgtest ended with status $status"; }
echo "== autopkgtest summary"
cat /tmp/summary
((status == 0)) && cp /tmp/summary /out/autopkgtest.summary
exit "$status"
