#!/usr/bin/env bash
# The README's "On a web server", as written, twice, as a site's owner
# installs and then updates: the site built and the block run; then the page
# changed, the site built again, a file put in the served site as an older
# build might have left it, and the block run again. Each time the host must
# serve over HTTPS exactly the site just built, its settings must be the
# build's, and plain HTTP must redirect. certbot and systemctl stand in:
# certbot puts a throwaway authority's certificate where certbot keeps its
# own, and systemctl starts or reloads nginx (no systemd runs here).
# It changes /etc/nginx and /var/www and listens on ports 80 and 443, so it
# runs only in a fresh root: scripts/fresh-root bookworm tests/web/deploy_check.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
if [ "$PWD" != /src ] || [ "$(id -u)" -ne 0 ]; then
    echo "deploy_check.sh changes this machine's nginx: run it in a fresh root," \
        "scripts/fresh-root bookworm tests/web/deploy_check.sh" >&2
    exit 2
fi
name=lotto.example.org # the README's name, which the block uses as written

echo "== The site, built as the README builds it"
scripts/web >/dev/null

authority=/root/test-authority
mkdir -p "$authority"
/usr/bin/python3 -c 'import sys; sys.path.insert(0, "tests/web"); import server; server.Authority(sys.argv[1])' \
    "$authority"
cat >/usr/local/bin/certbot <<EOF
#!/bin/sh
# Stands in for certbot: the test authority's certificate, where certbot keeps its own.
set -e
name=""
while [ \$# -gt 0 ]; do [ "\$1" != -d ] || name="\$2"; shift; done
mkdir -p "/etc/letsencrypt/live/\$name"
cp $authority/server.pem "/etc/letsencrypt/live/\$name/fullchain.pem"
cp $authority/server.key "/etc/letsencrypt/live/\$name/privkey.pem"
echo "certbot stand-in: the test authority's certificate for \$name"
EOF
cat >/usr/local/bin/systemctl <<'EOF'
#!/bin/sh
# Stands in for systemctl, which has no systemd here: "reload nginx" alone.
[ "$*" = "reload nginx" ] || { echo "systemctl stand-in: only 'reload nginx', not '$*'" >&2; exit 1; }
if [ -s /run/nginx.pid ] && kill -0 "$(cat /run/nginx.pid)" 2>/dev/null; then exec nginx -s reload; fi
exec nginx
EOF
chmod +x /usr/local/bin/certbot /usr/local/bin/systemctl

# serves_build: the host serves build-web/site's page over HTTPS, its
# certificate the authority's, and HTTP redirects to it; once nginx has
# taken in its reload (it answers with the old settings until then).
serves_build() {
    /usr/bin/python3 - "$authority/ca.pem" "$name" build-web/site/index.html <<'EOF'
import http.client, ssl, sys, time
ca, name, page = sys.argv[1:4]
with open(page, "rb") as built:
    want = built.read()
context = ssl.create_default_context(cafile=ca)
context.check_hostname = False  # the authority names 127.0.0.1; nginx serves the host's name alone on 443
got = redirect = None
deadline = time.monotonic() + 30
while time.monotonic() < deadline:
    try:
        https = http.client.HTTPSConnection("127.0.0.1", 443, context=context, timeout=5)
        https.request("GET", "/", headers={"Host": name, "Accept-Encoding": "identity"})
        got = https.getresponse().read()
        plain = http.client.HTTPConnection("127.0.0.1", 80, timeout=5)
        plain.request("GET", "/", headers={"Host": name})
        answer = plain.getresponse()
        redirect = (answer.status, answer.getheader("Location"))
        if got == want and redirect == (301, "https://%s/" % name):
            sys.exit(0)
    except OSError:
        pass
    time.sleep(0.2)
sys.exit("the host serves %s, and HTTP answers %r: not the page just built (%d bytes) and a redirect"
         % ("%d bytes" % len(got) if got is not None else "nothing", redirect, len(want)))
EOF
}

# same_as_build: what the host holds is what the build made, nothing left over.
same_as_build() {
    diff -r build-web/site /var/www/lotto && diff -r build-web/server /etc/nginx/lotto &&
        [ "$(readlink /etc/nginx/sites-enabled/lotto)" = ../sites-available/lotto ]
}

echo "== The README's block, the first time"
tests/readme_route.sh README.md "On a web server"
serves_build
same_as_build
echo "   the host serves the site just built, over HTTPS, and HTTP redirects"

echo "== A new build with a changed page, and a file an older build left on the host"
sed -i 's|^</body>|<!-- the second build of the deploy check -->\n</body>|' ui/web/index.html.in
scripts/web >/dev/null
grep -q "the second build of the deploy check" build-web/site/index.html
echo "left by an older build" >/var/www/lotto/left-by-an-older-build.txt
echo "== The README's block, again"
tests/readme_route.sh README.md "On a web server"
serves_build
same_as_build
echo "   the host serves the new page, and holds the new build alone"
