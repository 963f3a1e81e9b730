#!/usr/bin/env bash
# The README's `scripts/web --serve`, as written: the site answers on
# 127.0.0.1:8000 with the page, which carries its module, until it is
# stopped. (A job started in the background ignores SIGINT, so this stops it
# with SIGTERM.)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
setsid scripts/web --serve >"$log" 2>&1 &
server=$!
fetch() { /usr/bin/python3 -c 'import sys, urllib.request; sys.stdout.buffer.write(urllib.request.urlopen(sys.argv[1], timeout=5).read())' "$1"; }
for _ in $(seq 600); do
    fetch http://127.0.0.1:8000/ 2>/dev/null | grep -q '<script id="press-module"' && break
    kill -0 "$server" 2>/dev/null || { cat "$log"; echo "scripts/web --serve ended before serving"; exit 1; }
    sleep 0.5
done
fetch http://127.0.0.1:8000/sw.js | grep -q 'addEventListener("fetch"' ||
    { cat "$log"; echo "scripts/web --serve does not serve the page's service worker"; exit 1; }
kill -TERM -- "-$server"
wait "$server" || true
echo "scripts/web --serve served the page with its module, and its worker, on 127.0.0.1:8000"
