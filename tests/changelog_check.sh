#!/usr/bin/env bash
# The build reads the release's version, date and maker from the newest entry
# of debian/changelog (cmake/changelog.cmake). For each row, a changelog is
# written and read by it; what it reads must be what dpkg-parsechangelog
# reads, the date as written in the entry; a malformed entry must stop the
# build with a reason. Usage: changelog_check.sh
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

# version | sign-off date | the reason the build gives, or empty where it reads
rows=(
    "1.0.0|Tue, 15 Dec 2026 00:00:00 +0000|"
    "2.10.3-1|Fri, 1 Jan 2027 09:00:00 +0000|"
    "1.0.1|Sun, 09 Sep 2029 12:00:00 +0000|"
    "1.0.1|Wed, 16 Dec 2026 00:30:00 +0200|"
    "1.0.1|Thu, 31 Oct 2030 23:59:59 -0500|"
    "1.0|Tue, 15 Dec 2026 00:00:00 +0000|not MAJOR.MINOR.PATCH"
    "1.0.0~rc1|Tue, 15 Dec 2026 00:00:00 +0000|not MAJOR.MINOR.PATCH"
    "1.0.0|Tue, 15 Dez 2026 00:00:00 +0000|no such month: Dez"
    "1.0.0|15 Dec 2026 00:00:00 +0000|sign-off line does not parse"
)
for row in "${rows[@]}"; do
    IFS='|' read -r version date reason <<<"$row"
    changelog="$work/changelog"
    printf 'vemra-lotto (%s) unstable; urgency=medium\n\n  * A release.\n\n -- A Maker <maker@example.org>  %s\n' \
        "$version" "$date" >"$changelog"
    got="$(cmake -DLOTTO_CHANGELOG="$changelog" -P "$here/../cmake/changelog.cmake" 2>&1)"
    status=$?
    if [ -n "$reason" ]; then
        want="stops: $reason"
        ((status != 0)) && grep -q "$reason" <<<"$got" && got="$want"
    else
        # dpkg's reading, and the day as the entry writes it.
        want="$(dpkg-parsechangelog -l "$changelog" -S Version | sed 's/-[^-]*$//')
$(python3 -c 'import email.utils, sys; print("%04d-%02d-%02d" % email.utils.parsedate_tz(sys.argv[1])[:3])' \
            "$(dpkg-parsechangelog -l "$changelog" -S Date)")
$(dpkg-parsechangelog -l "$changelog" -S Maintainer | sed 's/ <.*//')"
    fi
    if [ "$got" = "$want" ]; then
        echo "ok: ($version) $date: ${want//$'\n'/ }"
        passed=$((passed + 1))
    else
        echo "FAIL: ($version) $date: wanted ${want//$'\n'/ }, got ${got//$'\n'/ }"
        failed=$((failed + 1))
    fi
done
echo "$passed passed, $failed failed"
((failed == 0))
