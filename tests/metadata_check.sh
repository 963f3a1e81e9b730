#!/usr/bin/env bash
# What a desktop and a software centre read, as installed under ROOT (/ for
# the installed package): the desktop entry passes desktop-file-validate and
# the AppStream data appstreamcli validate. The one finding let through is
# url-homepage-missing, and only while the data names no homepage: the
# project has no public address yet, and AppStream 1.0 on says so.
# Usage: metadata_check.sh ROOT
set -uo pipefail
usr="${1%/}/usr"
app_id=org.vemra.Lotto
desktop="$usr/share/applications/$app_id.desktop"
metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
status=0

if desktop-file-validate "$desktop"; then
    echo "ok: desktop-file-validate $(basename "$desktop")"
else
    echo "FAIL: desktop-file-validate $(basename "$desktop")"
    status=1
fi

output="$(appstreamcli validate --no-net --explain "$metainfo" 2>&1)"
if [ $? -eq 0 ]; then
    echo "ok: appstreamcli $(appstreamcli --version | grep -o '[0-9][0-9.]*' | head -1) validate $(basename "$metainfo")"
else
    tags="$(grep -oE '^[EWIP]: [^ ]+ ?[^:]*: [a-z0-9-]+' <<<"$output" | awk '{print $NF}' | sort -u)"
    if [ "$tags" = "url-homepage-missing" ] && ! grep -q '<url type="homepage">' "$metainfo"; then
        echo "ok: appstreamcli validate $(basename "$metainfo"): only url-homepage-missing, and no homepage is named"
    else
        echo "$output"
        echo "FAIL: appstreamcli validate $(basename "$metainfo"): ${tags//$'\n'/ }"
        status=1
    fi
fi
exit "$status"
