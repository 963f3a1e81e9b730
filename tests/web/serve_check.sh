#!/usr/bin/env bash
# The README's `scripts/web --serve`, as written: the site answers on
# 127.0.0.1:8000 with the page, which carries its module, and the headers
# of the site's nginx settings, until it is stopped. (A job started in the
# background ignores SIGINT, so this stops it with SIGTERM.) Then, with
# another program on a port, --port naming it ends at once and says so,
# and --port naming a free one serves there.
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
# wait_for_page PORT: the server's page answers there, or it ended and says why.
wait_for_page() {
    for _ in $(seq 600); do
        fetch "http://127.0.0.1:$1/" 2>/dev/null | grep -q '<script id="press-module"' && return 0
        kill -0 "$server" 2>/dev/null || { cat "$log"; echo "scripts/web --serve ended before serving"; exit 1; }
        sleep 0.5
    done
    cat "$log"
    echo "scripts/web --serve served no page on port $1"
    exit 1
}
wait_for_page 8000
worker="$(fetch http://127.0.0.1:8000/sw.js)"
grep -q 'addEventListener("fetch"' <<<"$worker" ||
    { cat "$log"; echo "scripts/web --serve does not serve the page's service worker"; exit 1; }
grep -q "^Content-Security-Policy: .*frame-ancestors 'none'" <<<"$worker" ||
    { cat "$log"; echo "scripts/web --serve does not send the site's headers: not its nginx settings"; exit 1; }
kill -TERM -- "-$server"
wait "$server" || true
echo "scripts/web --serve served the page with its module, and its worker, on 127.0.0.1:8000, with the site's headers"

# Two free ports, one then taken by a listener of another program's.
read -r taken free < <(/usr/bin/python3 -c 'import socket
sockets = [socket.socket() for _ in range(2)]
for s in sockets: s.bind(("127.0.0.1", 0))
print(*(s.getsockname()[1] for s in sockets))')
/usr/bin/python3 -c 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen()
time.sleep(600)' "$taken" &
other=$!
trap 'kill "$other" 2>/dev/null || true; kill -TERM -- "-$server" 2>/dev/null || true; rm -f "$log"' EXIT
until /usr/bin/python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1)' \
    "$taken" 2>/dev/null; do sleep 0.1; done
status=0
timeout 300 scripts/web --serve --port "$taken" >"$log" 2>&1 || status=$?
if ((status == 0 || status == 124)) || ! grep -q "cannot serve on http://127.0.0.1:$taken/.*--port N" "$log" ||
    grep -q "serving it on" "$log"; then
    cat "$log"
    echo "scripts/web --serve --port $taken, a taken port, did not end at once saying so (status $status)"
    exit 1
fi
echo "on a taken port, scripts/web --serve said: $(grep "cannot serve" "$log")"

setsid scripts/web --serve --port "$free" >"$log" 2>&1 &
server=$!
wait_for_page "$free"
kill -TERM -- "-$server"
wait "$server" || true
echo "scripts/web --serve --port $free served the page there"
