#!/usr/bin/env bash
# The README's `scripts/web --serve`, as written: the site answers on
# 127.0.0.1:8000 with the page, which carries its module, and the headers
# of the site's nginx settings, until it is stopped. (A job started in the
# background ignores SIGINT, so this stops it with SIGTERM.)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
log="$(mktemp)"
setsid scripts/web --serve >"$log" 2>&1 &
server=$!
# However this ends, the server ends with it.
trap 'kill -TERM -- "-$server" 2>/dev/null || true; rm -f "$log"' EXIT
# fetch URL: the answer's headers, a blank line, then its body.
fetch() {
    /usr/bin/python3 -c 'import sys, urllib.request
answer = urllib.request.urlopen(sys.argv[1], timeout=5)
head = "".join("%s: %s\n" % header for header in answer.headers.items()) + "\n"
sys.stdout.buffer.write(head.encode() + answer.read())' "$1"
}
for _ in $(seq 600); do
    fetch http://127.0.0.1:8000/ 2>/dev/null | grep -q '<script id="press-module"' && break
    kill -0 "$server" 2>/dev/null || { cat "$log"; echo "scripts/web --serve ended before serving"; exit 1; }
    sleep 0.5
done
worker="$(fetch http://127.0.0.1:8000/sw.js)"
grep -q 'addEventListener("fetch"' <<<"$worker" ||
    { cat "$log"; echo "scripts/web --serve does not serve the page's service worker"; exit 1; }
grep -q "^Content-Security-Policy: .*frame-ancestors 'none'" <<<"$worker" ||
    { cat "$log"; echo "scripts/web --serve does not send the site's headers: not its nginx settings"; exit 1; }
kill -TERM -- "-$server"
wait "$server" || true
echo "scripts/web --serve served the page with its module, and its worker, on 127.0.0.1:8000, with the site's headers"
