#!/usr/bin/env bash
# Each command of scripts/ given a word it does not take says how it is used
# and ends with status 2 before it installs, builds or runs anything: the
# tools it would reach for first are stand-ins here that say so if called.
# Usage: usage_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
work="$(mktemp -d "${TMPDIR:-/var/tmp}/usage-check.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in apt-get dpkg-query dpkg-checkbuilddeps cmake ctest npm mmdebstrap; do
    printf '#!/bin/sh\necho %s >>"%s/ran"\nexit 97\n' "$tool" "$work" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done

status=0
while read -r command; do
    rm -f "$work/ran"
    code=0
    # The words are split as a shell would split this table's line.
    eval "PATH='$work/bin:$PATH' timeout 20 $command" >"$work/out" 2>"$work/err" </dev/null || code=$?
    ran="$(paste -sd ' ' "$work/ran" 2>/dev/null || true)"
    if ((code != 2)) || ! grep -q '^usage: scripts/' "$work/err" || [ -n "$ran" ]; then
        echo "FAIL: $command: status $code${ran:+, ran $ran}; it said:"
        cat "$work/out" "$work/err"
        status=1
    else
        echo "ok: $command: status 2, $(head -1 "$work/err")"
    fi
done <<'EOF'
scripts/run --tset
scripts/test --tset
scripts/test dev --tset
scripts/web --tset
scripts/web --test --tset
scripts/web --serve --port
scripts/web --serve --port eighty
scripts/web --serve --port 65536
scripts/windows --tset
scripts/windows --deps --test --tset
scripts/bench --tset
scripts/bench --base
scripts/bench --base no-such-revision
scripts/bench --base HEAD --tset
scripts/check --tset
scripts/check HEAD --tset
scripts/package --tset
scripts/package --in-root --tset
scripts/package --arch
scripts/package --arch arm64 --tset
scripts/screenshot --tset
scripts/fairness --tset
scripts/fairness 1000 --tset
scripts/new-language
scripts/new-language sv --tset
scripts/new-language --tset
scripts/fresh-root
scripts/fresh-root --tset bookworm
scripts/fresh-root --out
scripts/fresh-root --keep
scripts/fresh-root --arch
EOF
exit "$status"
