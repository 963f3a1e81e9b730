"""The site as nginx serves it with the project's settings, as deployed: as
a real host (nginx-site.conf: HTTPS with a throwaway authority's
certificate, and HTTP answering with a redirect) and on 127.0.0.1 over
plain HTTP, as the page's tests and scripts/web --serve serve it. Each of
the site's files, the worker and an error, on each, with the headers of
every answer; HSTS over HTTPS alone; only TLS 1.2 and 1.3; each file with
its type, and for a browser that takes them the build's gzip and brotli
copies, which decode to the file itself.
Run by pytest: pytest-3 server_check.py --site=SITE --server=SERVER"""

import gzip
import html.parser
import os
import re
import socket
import ssl
import subprocess
import warnings

import pytest

from pagetools import served_files
from server import authority, serving

TYPES = {".html": "text/html", ".js": "application/javascript", ".webmanifest": "application/manifest+json",
         ".svg": "image/svg+xml", ".png": "image/png"}
# The types the site sends compressed, from the build's gzip and brotli
# copies: every text file. A file of these types sent whole is a copy left out.
COMPRESSED = {"text/html", "application/javascript", "application/manifest+json", "image/svg+xml"}
# The policy the page promises, directive by directive: nothing from
# elsewhere, no plugins, no <base>, no forms; its scripts and its style only
# by their digests. A header adds what only a header can say: no framing.
DIGEST = r"'sha256-[A-Za-z0-9+/]{43}='"
POLICY = {
    "default-src": r"'self'",
    "script-src": r"'self' 'wasm-unsafe-eval'( %s)+" % DIGEST,
    "style-src": DIGEST,
    "object-src": r"'none'",
    "base-uri": r"'none'",
    "form-action": r"'none'",
}
SENT_POLICY = dict(POLICY, **{"frame-ancestors": r"'none'"})
# HSTS for at least six months, as a security review asks.
HSTS_AT_LEAST = 183 * 24 * 3600
MISSING = "no-such-file"
HEADERS = {
    "X-Frame-Options": "DENY",
    "X-Content-Type-Options": "nosniff",
    "Referrer-Policy": "no-referrer",
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Resource-Policy": "same-origin",
    "Cache-Control": "no-cache",
}
# What a page that never uses them turns off, at the least.
POWERFUL = ("camera", "microphone", "geolocation", "payment", "usb")


def pytest_generate_tests(metafunc):
    """The site's files as the build lists them beside the site, the page
    by its name too, and the worker (site_file); with an error (path)."""
    for name, missing in (("path", [MISSING]), ("site_file", [])):
        if name in metafunc.fixturenames:
            files = served_files(os.path.abspath(metafunc.config.getoption("site")))
            paths = [name.lstrip(".").lstrip("/") for name in files] + ["index.html"]
            metafunc.parametrize(name, paths + missing, ids=lambda p: "/" + p)


@pytest.fixture(scope="module")
def ca():
    with authority() as made:
        yield made


@pytest.fixture(scope="module")
def real_host(site_dir, settings, ca):
    with serving(site_dir, settings, authority=ca) as site:
        yield site


@pytest.fixture(scope="module")
def loopback(site_dir, settings):
    with serving(site_dir, settings) as site:
        yield site


class _Policy(html.parser.HTMLParser):
    policy = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "meta" and attrs.get("http-equiv", "").lower() == "content-security-policy":
            self.policy = attrs["content"]


@pytest.fixture(scope="module")
def policy(site_dir):
    """The policy the page's meta element carries."""
    reader = _Policy()
    with open(os.path.join(site_dir, "index.html"), encoding="utf-8") as page:
        reader.feed(page.read())
    assert reader.policy, "the page carries no Content-Security-Policy"
    return reader.policy


def policy_faults(policy, promised):
    """How POLICY strays from the PROMISED directives: each one missing,
    other than promised, or not promised at all."""
    directives = dict((words[0], " ".join(words[1:])) for words in
                      (part.split() for part in policy.split(";")) if words)
    faults = ["%s is missing" % name for name in promised if name not in directives]
    faults += ["%s is %r, not as promised" % (name, value) for name, value in directives.items()
               if name in promised and not re.fullmatch(promised[name], value)]
    faults += ["%s %r is not promised" % (name, value) for name, value in directives.items() if name not in promised]
    return faults


def test_page_policy_keeps_every_promise(policy):
    assert not policy_faults(policy, POLICY), "the page's policy: " + "; ".join(policy_faults(policy, POLICY))


def file_of(site_dir, path):
    return os.path.join(site_dir, path or "index.html")


def check_headers(headers, policy, where):
    """Every header of every answer, each as the settings give it: all wrong ones told."""
    wrong = ["%s is %r, not %r" % (name, headers.get(name), want)
             for name, want in HEADERS.items() if headers.get(name) != want]
    wrong += ["Content-Security-Policy: " + fault
              for fault in policy_faults(headers.get("Content-Security-Policy") or "", SENT_POLICY)]
    want = policy + "; frame-ancestors 'none'"
    if headers.get("Content-Security-Policy") != want:
        wrong.append("Content-Security-Policy is %r, not the page's with frame-ancestors 'none' (%r)"
                     % (headers.get("Content-Security-Policy"), want))
    permissions = headers.get("Permissions-Policy") or ""
    wrong += ["Permissions-Policy %r leaves %s on" % (permissions, feature)
              for feature in POWERFUL if "%s=()" % feature not in permissions]
    assert not wrong, "%s: %s" % (where, "; ".join(wrong))


def test_http_redirects_to_the_same_address_over_https(real_host, path):
    for asked in (path, path + "?from=http"):
        status, headers, _ = real_host.fetch(asked, plain=True)
        assert (status, headers.get("Location")) == (301, real_host.address + asked), \
            "http://…/%s answers %d, Location %r" % (asked, status, headers.get("Location"))


def test_https_answers_carry_every_header_and_hsts(real_host, policy, path):
    status, headers, _ = real_host.fetch(path)
    assert status == (404 if path == MISSING else 200)
    check_headers(headers, policy, "https://…/%s (%d)" % (path, status))
    hsts = headers.get("Strict-Transport-Security") or ""
    assert hsts.startswith("max-age=") and int(hsts.split(";")[0][8:]) >= HSTS_AT_LEAST, \
        "Strict-Transport-Security is %r, not six months or more" % hsts


def test_http_answers_carry_every_header_but_hsts(real_host, loopback, policy, path):
    for where, site in (("the real host's redirect", real_host), ("127.0.0.1", loopback)):
        status, headers, _ = site.fetch(path, plain=True)
        check_headers(headers, policy, "%s: http://…/%s (%d)" % (where, path, status))
        assert "Strict-Transport-Security" not in headers, \
            "%s: HSTS sent over plain HTTP: %r" % (where, headers.get("Strict-Transport-Security"))


@pytest.mark.parametrize("accepted", ("identity", "gzip", "br", "gzip, deflate, br"))
def test_each_file_with_its_type_and_compressed_copy(real_host, site_dir, site_file, accepted):
    path = site_file
    with open(file_of(site_dir, path), "rb") as source:
        content = source.read()
    status, headers, body = real_host.fetch(path, {"Accept-Encoding": accepted})
    assert status == 200
    kind = TYPES[os.path.splitext(path or "index.html")[1]]
    assert headers.get_content_type() == kind
    encoding = headers.get("Content-Encoding")
    if kind in COMPRESSED:
        want = "br" if "br" in accepted else "gzip" if "gzip" in accepted else None
        assert encoding == want
        if want:
            assert "Accept-Encoding" in headers.get("Vary", ""), "compressed, but not marked Vary: Accept-Encoding"
    else:
        assert encoding is None, "a %s file is sent as %s" % (kind, encoding)
    assert decoded(encoding, body) == content, "the answer is not the file %s" % (path or "index.html")


def decoded(encoding, body):
    if encoding == "gzip":
        return gzip.decompress(body)
    if encoding == "br":
        return subprocess.run(["brotli", "--decompress", "--stdout"], input=body, capture_output=True,
                              check=True).stdout
    return body


@pytest.mark.parametrize("version, offered", (("TLSv1", False), ("TLSv1_1", False), ("TLSv1_2", True),
                                              ("TLSv1_3", True)))
def test_only_tls_1_2_and_1_3(real_host, ca, version, offered):
    context = ca.context()
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)  # the old versions are asked for on purpose
        context.minimum_version = context.maximum_version = getattr(ssl.TLSVersion, version)
    # Any cipher at all, so that this client can offer the old versions.
    context.set_ciphers("ALL:@SECLEVEL=0")
    try:
        with socket.create_connection(("127.0.0.1", real_host.https_port), timeout=10) as raw, \
                context.wrap_socket(raw, server_hostname="127.0.0.1") as connection:
            agreed = connection.version()
    except ssl.SSLError as error:
        if error.reason in ("NO_PROTOCOLS_AVAILABLE", "NO_CIPHERS_AVAILABLE"):
            pytest.skip("this machine's OpenSSL cannot offer %s to ask the server with" % version)
        assert not offered, "%s refused: %s" % (version, error)
        assert error.reason == "TLSV1_ALERT_PROTOCOL_VERSION", "%s failed, but not as refused: %s" % (version, error)
        return
    assert offered, "the server agreed to %s" % agreed
