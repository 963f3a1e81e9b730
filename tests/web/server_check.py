#!/usr/bin/python3
"""The site as nginx serves it with the project's settings (SERVER, which the
build writes): each file with its type, the page's Content-Security-Policy
(the one its own meta element carries) and X-Content-Type-Options: nosniff
as HTTP headers, on errors too; no kept copy used unchecked (Cache-Control:
no-cache), the page and its worker above all; and for a browser that takes
them, the build's gzip and brotli copies, which decode to the file itself.
Prints the headers of the page's answer.
Usage: server_check.py SITE SERVER"""

import gzip
import html.parser
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import serving  # noqa: E402

TYPES = {"": "text/html", "index.html": "text/html", "sw.js": "application/javascript",
         "manifest.webmanifest": "application/manifest+json", "icon.svg": "image/svg+xml",
         "icon-192.png": "image/png"}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


class _Policy(html.parser.HTMLParser):
    policy = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "meta" and attrs.get("http-equiv", "").lower() == "content-security-policy":
            self.policy = attrs["content"]


def decoded(encoding, body):
    if encoding == "gzip":
        return gzip.decompress(body)
    if encoding == "br":
        return subprocess.run(["brotli", "--decompress", "--stdout"], input=body, capture_output=True,
                              check=True).stdout
    return body


def main():
    site_dir, server = sys.argv[1:3]
    reader = _Policy()
    with open(os.path.join(site_dir, "index.html"), encoding="utf-8") as page:
        reader.feed(page.read())
    if not reader.policy:
        fail("the page carries no Content-Security-Policy")
    with serving(site_dir, server) as site:
        for path, kind in TYPES.items():
            with open(os.path.join(site_dir, path or "index.html"), "rb") as source:
                content = source.read()
            for accepted in ("identity", "gzip", "br", "gzip, deflate, br"):
                status, headers, body = site.fetch(path, {"Accept-Encoding": accepted})
                where = "/%s (Accept-Encoding: %s)" % (path, accepted)
                if status != 200:
                    fail("%s: status %d" % (where, status))
                if headers.get_content_type() != kind:
                    fail("%s: type %s, not %s" % (where, headers.get_content_type(), kind))
                encoding = headers.get("Content-Encoding")
                if os.path.exists(os.path.join(site_dir, (path or "index.html") + ".gz")):
                    want = "br" if "br" in accepted else "gzip" if "gzip" in accepted else None
                    if encoding != want:
                        fail("%s: sent with encoding %s, not %s" % (where, encoding, want))
                    if want and "Accept-Encoding" not in headers.get("Vary", ""):
                        fail("%s: compressed, but not marked Vary: Accept-Encoding" % where)
                if decoded(encoding, body) != content:
                    fail("%s: the answer is not the file %s" % (where, path or "index.html"))
        for path in list(TYPES) + ["no-such-file"]:
            status, headers, _ = site.fetch(path)
            for name, want in (("Content-Security-Policy", reader.policy), ("X-Content-Type-Options", "nosniff"),
                               ("Cache-Control", "no-cache")):
                if headers.get(name) != want:
                    fail("/%s (status %d): %s is %r, not %r" % (path, status, name, headers.get(name), want))
        status, headers, _ = site.fetch("", {"Accept-Encoding": "gzip, deflate, br"})
        print("GET / with Accept-Encoding: gzip, deflate, br: %d" % status)
        for name, value in headers.items():
            if name not in ("Date", "Last-Modified", "ETag", "Content-Length"):
                print("  %s: %s" % (name, value))
    print("PASS: %d files, each in every encoding, with their types and headers" % len(TYPES))


if __name__ == "__main__":
    main()
