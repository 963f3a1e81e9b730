#!/usr/bin/env bash
# Run as root in a fresh Debian root (scripts/fresh-root): autopkgtest runs
# the package's tests (debian/tests/control) against the built package, as
# Debian's CI does, in this root as its testbed and as a user of no privilege.
# Usage: autopkgtest_check.sh CHANGES
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends autopkgtest >/dev/null
useradd --create-home tester
echo "== autopkgtest $(dpkg-query -W -f='${Version}' autopkgtest) on Debian $(cat /etc/debian_version)"
status=0
autopkgtest --user=tester --summary-file=/tmp/summary "$1" -- null >/tmp/autopkgtest.log 2>&1 || status=$?
# 0: all passed; 2: some skipped, none failed; 8: no tests.
if ((status != 0)); then
    cat /tmp/autopkgtest.log
    echo "autopkgtest ended with status $status"
fi
echo "== autopkgtest summary"
cat /tmp/summary
exit "$status"
