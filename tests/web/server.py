#!/usr/bin/python3
"""The built site served by Debian's nginx with the project's own settings,
as it is deployed: on 127.0.0.1 over plain HTTP, as a developer looks at it
and as browsers take a secure context; or as a real host serves it
(nginx-site.conf: HTTPS, and HTTP answering with a redirect to it), with a
certificate of a throwaway authority made for the run. Run as root, nginx
runs as nobody and reads only the copies in its own home.

Run on its own, it serves SITE with SERVER's settings on
http://127.0.0.1:PORT/ (8000 unless given) until interrupted, as
scripts/web --serve does.
Usage: server.py SITE SERVER [PORT]"""

import contextlib
import os
import pwd
import re
import shutil
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

NGINX = "/usr/sbin/nginx"
OPENSSL = "/usr/bin/openssl"
BROTLI_MODULE = "/usr/lib/nginx/modules/ngx_http_brotli_static_module.so"
# Where nginx-site.conf and the site's settings name each other from: the
# settings' folder below nginx's own (/etc/nginx/lotto on a real host).
SETTINGS = "lotto"


def wait_for(what, predicate, timeout=30.0, interval=0.05):
    """Polls PREDICATE until it gives a true value, which it returns."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(interval)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def _unprivileged():
    """What runs a server as nobody when this runs as root."""
    if os.geteuid() != 0:
        return [], None
    nobody = pwd.getpwnam("nobody")
    return (["setpriv", "--reuid=%d" % nobody.pw_uid, "--regid=%d" % nobody.pw_gid, "--clear-groups"],
            nobody)


def end(process, how=signal.SIGTERM, timeout=20):
    """Asks PROCESS to end with the signal HOW, and kills it if it has not within TIMEOUT seconds."""
    process.send_signal(how)
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Authority:
    """A throwaway certificate authority in FOLDER, and the certificate it
    signed for 127.0.0.1 and localhost: what a browser told to trust the
    authority takes as a real host's."""

    def __init__(self, folder):
        self.ca = os.path.join(folder, "ca.pem")
        self.certificate = os.path.join(folder, "server.pem")
        self.key = os.path.join(folder, "server.key")
        ca_key, request = os.path.join(folder, "ca.key"), os.path.join(folder, "server.csr")
        extensions = os.path.join(folder, "server.ext")
        with open(extensions, "w", encoding="utf-8") as out:
            out.write("subjectAltName = IP:127.0.0.1, DNS:localhost\nbasicConstraints = critical, CA:FALSE\n"
                      "keyUsage = critical, digitalSignature, keyEncipherment\nextendedKeyUsage = serverAuth\n"
                      "subjectKeyIdentifier = hash\nauthorityKeyIdentifier = keyid\n")
        # Both as strict clients check them (Python 3.13's default, X509_STRICT).
        for command in (
                ["req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                 "-keyout", ca_key, "-out", self.ca, "-days", "2", "-subj", "/CN=vemra Lotto test authority",
                 "-addext", "basicConstraints = critical, CA:TRUE",
                 "-addext", "keyUsage = critical, keyCertSign, cRLSign", "-addext", "subjectKeyIdentifier = hash"],
                ["req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                 "-keyout", self.key, "-out", request, "-subj", "/CN=127.0.0.1"],
                ["x509", "-req", "-in", request, "-CA", self.ca, "-CAkey", ca_key, "-CAcreateserial",
                 "-out", self.certificate, "-days", "2", "-extfile", extensions]):
            subprocess.run([OPENSSL] + command, check=True, capture_output=True)

    def context(self):
        """A client's TLS context that trusts this authority alone, and
        checks as strictly as Python 3.13 does by default."""
        context = ssl.create_default_context(cafile=self.ca)
        context.verify_flags |= ssl.VERIFY_X509_STRICT
        return context


def _real_host(text, root, port, https_port, certificate, key, brotli):
    """nginx-site.conf (TEXT) as this machine's loopback serves it: its
    listening ports, root and certificate. Each is checked to be where the
    file has it, so that a change of the file's shape fails here."""
    edits = [
        (r"\n\s*listen \[::\]:\d+[^;]*;", ""),
        (r"listen 443 ssl;", "listen 127.0.0.1:%d ssl;" % https_port),
        (r"listen 80;", "listen 127.0.0.1:%d;" % port),
        (r"ssl_certificate \S+;", "ssl_certificate %s;" % certificate),
        (r"ssl_certificate_key \S+;", "ssl_certificate_key %s;" % key),
        (r"root \S+;", "root %s;" % root),
        # $host holds no port: the redirect names the HTTPS port.
        (r"https://\$host\$request_uri", "https://$host:%d$request_uri" % https_port),
    ]
    if not brotli:
        edits.append((r"\n\s*include %s/nginx-brotli.conf;" % SETTINGS, ""))
    for pattern, replacement in edits:
        text, count = re.subn(pattern, lambda _, r=replacement: r, text)
        if count == 0:
            raise AssertionError("nginx-site.conf has no %r" % pattern)
    return text


class Site:
    """A folder served by nginx on 127.0.0.1 at free ports (or PORT), with
    the project's settings for the site (SERVER, which the build writes),
    until stopped. Over plain HTTP, or with AUTHORITY as a real host: then
    ADDRESS is the HTTPS one, and PLAIN the HTTP one that redirects. The
    folder it serves can be changed under the same address."""

    def __init__(self, folder, server, port=None, authority=None, rate=None):
        # The server, run as nobody, reads only its home: the site and its
        # settings are copied there, wherever the build lies (/root, say).
        self.home = tempfile.mkdtemp(prefix="lotto-nginx-")
        os.chmod(self.home, 0o755)
        self.root = os.path.join(self.home, "root")
        self.builds = 0
        os.symlink(self._copy(folder), self.root)
        settings = os.path.join(self.home, SETTINGS)
        shutil.copytree(server, settings)
        self.log = os.path.join(self.home, "error.log")
        run_as, nobody = _unprivileged()
        brotli = os.path.exists(BROTLI_MODULE)
        self.port = port or free_port()
        self.plain = "http://127.0.0.1:%d/" % self.port
        self.authority = authority
        if authority:
            self.https_port = free_port()
            self.address = "https://127.0.0.1:%d/" % self.https_port
            # Its certificate and key, which only the server may read.
            certificate = shutil.copy(authority.certificate, self.home)
            key = shutil.copy(authority.key, self.home)
            if nobody:
                os.chown(key, nobody.pw_uid, nobody.pw_gid)
            with open(os.path.join(settings, "nginx-site.conf"), encoding="utf-8") as site_file:
                servers = _real_host(site_file.read(), self.root, self.port, self.https_port, certificate, key,
                                     brotli)
        else:
            self.address = self.plain
            # A slow link where asked, as nginx's own limit_rate makes it
            # (which a file sent by the kernel, sendfile, would pass by).
            slow = "limit_rate %s; sendfile off;" % rate if rate else ""
            servers = """server {
    listen 127.0.0.1:%d;
    root %s;
    include %s/nginx.conf;
    %s
    %s
}""" % (self.port, self.root, SETTINGS, "include %s/nginx-brotli.conf;" % SETTINGS if brotli else "", slow)
        if nobody:
            os.chown(self.home, nobody.pw_uid, nobody.pw_gid)
        config = os.path.join(self.home, "nginx.conf")
        with open(config, "w", encoding="utf-8") as out:
            out.write("""\
%(module)s
daemon off;
worker_processes 1;
pid %(home)s/nginx.pid;
error_log %(home)s/error.log warn;
events { worker_connections 64; }
# A graceful stop, where one comes, waits no longer for idle connections.
worker_shutdown_timeout 1s;
http {
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log off;
    client_body_temp_path %(home)s/body;
    proxy_temp_path %(home)s/proxy;
    fastcgi_temp_path %(home)s/fastcgi;
    uwsgi_temp_path %(home)s/uwsgi;
    scgi_temp_path %(home)s/scgi;
%(servers)s
}
""" % {"module": "load_module %s;" % BROTLI_MODULE if brotli else "", "home": self.home, "servers": servers})
        self.process = subprocess.Popen(run_as + [NGINX, "-p", self.home, "-e", self.log, "-c", config],
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        wait_for("nginx answering on " + self.address, self._answers, timeout=10)

    def _answers(self):
        if self.process.poll() is not None:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                raise AssertionError("nginx ended with status %d: %s" % (self.process.returncode, log.read()))
        ports = [self.port] + ([self.https_port] if self.authority else [])
        try:
            for port in ports:
                with socket.create_connection(("127.0.0.1", port), timeout=1):
                    pass
            return True
        except OSError:
            return False

    def _copy(self, folder):
        """A copy of FOLDER in the server's home: its path."""
        self.builds += 1
        copy = os.path.join(self.home, "site-%d" % self.builds)
        shutil.copytree(folder, copy)
        return copy

    def serve(self, folder):
        """From now on the same address serves FOLDER: a new build put in place."""
        changed = self.root + ".new"
        os.symlink(self._copy(folder), changed)
        os.replace(changed, self.root)

    def fetch(self, path, headers=None, plain=False):
        """(status, headers, body) of PATH as this server answers it, over
        HTTPS where it is a real host's unless PLAIN; a redirect is
        answered, not followed."""
        address = (self.plain if plain else self.address) + path.lstrip("/")
        handlers = [_NoRedirect()]
        if self.authority and not plain:
            handlers.append(urllib.request.HTTPSHandler(context=self.authority.context()))
        request = urllib.request.Request(address, headers=headers or {})
        try:
            with urllib.request.build_opener(*handlers).open(request, timeout=10) as answer:
                return answer.status, answer.headers, answer.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers, error.read()

    def stop(self):
        """The network off, as far as the page can tell: nothing answers any
        more. nginx's fast stop: a graceful one would wait for the
        connections a browser keeps open on speculation."""
        if self.process:
            end(self.process)
            self.process = None

    def close(self):
        self.stop()
        shutil.rmtree(self.home, ignore_errors=True)


class _NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args, **kwargs):
        return None


class Drip:
    """A slow link to the server at PORT whose pace is the test's, not the
    clock's: past the headers of each connection's first answer, which let
    the browser begin the page, it passes the server's bytes only as far as
    let() has allowed, and all of them once opened. However busy the
    machine, a page held so stays on its way until the test has done what
    it must do meanwhile."""

    def __init__(self, port):
        self.port = port
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.address = "http://127.0.0.1:%d/" % self.listener.getsockname()[1]
        self.allowed, self.opened = 0, False
        self.changed = threading.Condition()
        threading.Thread(target=self._accept, daemon=True).start()

    def let(self, count):
        """Lets COUNT more of the server's bytes through."""
        with self.changed:
            self.allowed += count
            self.changed.notify_all()

    def open(self):
        """Lets everything through from now on."""
        with self.changed:
            self.opened = True
            self.changed.notify_all()

    def close(self):
        self.open()
        self.listener.close()

    def _accept(self):
        while True:
            try:
                browser_side, _ = self.listener.accept()
            except OSError:
                return  # closed
            server_side = socket.create_connection(("127.0.0.1", self.port))
            threading.Thread(target=self._carry, args=(browser_side, server_side, False), daemon=True).start()
            threading.Thread(target=self._carry, args=(server_side, browser_side, True), daemon=True).start()

    def _carry(self, source, sink, held):
        """Copies SOURCE to SINK until it ends; the server's side, HELD, as allowed."""
        heading, seen = held, b""
        try:
            while True:
                data = memoryview(source.recv(4096))
                if not data:
                    break
                if heading:
                    # The headers' end may come split over two reads.
                    end = (seen + bytes(data)).find(b"\r\n\r\n")
                    if end < 0:
                        seen = (seen + bytes(data))[-3:]
                        sink.sendall(data)
                        continue
                    head = end + 4 - len(seen)
                    sink.sendall(data[:head])
                    data, heading = data[head:], False
                while data:
                    count = len(data)
                    if held:
                        with self.changed:
                            self.changed.wait_for(lambda: self.opened or self.allowed > 0)
                            if not self.opened:
                                count = min(count, self.allowed)
                                self.allowed -= count
                    sink.sendall(data[:count])
                    data = data[count:]
            sink.shutdown(socket.SHUT_WR)
        except OSError:
            pass  # the other side went away: so does this one
        finally:
            if held:
                source.close()
                sink.close()


@contextlib.contextmanager
def serving(folder, server, port=None, authority=None, rate=None):
    """Serves FOLDER with nginx on 127.0.0.1, each answer at most RATE (as
    nginx's limit_rate takes it: "8k", 8 KB a second) where given; yields
    the Site."""
    if rate and authority:
        raise ValueError("a slow link is served over plain HTTP only")
    site = Site(folder, server, port, authority, rate)
    try:
        yield site
    finally:
        site.close()


@contextlib.contextmanager
def work_folder():
    """A temporary folder that the server, run as nobody, can read."""
    with tempfile.TemporaryDirectory(prefix="lotto-site-") as folder:
        os.chmod(folder, 0o755)
        yield folder


@contextlib.contextmanager
def authority():
    """A throwaway certificate authority for one run: its Authority."""
    with work_folder() as folder:
        yield Authority(folder)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    port = int(sys.argv[3]) if len(sys.argv) == 4 else 8000
    # Another program on the port would answer in nginx's place.
    with socket.socket() as probe:
        probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)  # as nginx binds
        try:
            probe.bind(("127.0.0.1", port))
        except OSError as error:
            sys.exit("cannot serve on http://127.0.0.1:%d/: %s (another program listens there, it seems);"
                     " pick another port: scripts/web --serve --port N" % (port, error.strerror))
    # Ctrl+C or a stop from outside ends nginx too, and removes its home.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    with serving(sys.argv[1], sys.argv[2], port) as site:
        print("   serving it on %s (Ctrl+C ends)" % site.address, flush=True)
        try:
            sys.exit("nginx ended with status %d" % site.process.wait())
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
