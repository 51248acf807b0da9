#!/usr/bin/env python3
"""The maker's site and its neighbours, for the tests of the notice's
redirects: a web proxy on 127.0.0.1 that answers for every host itself, so
www.kwaro.pl, kwaro.pl, evil-kwaro.pl and kwaro.pl.example.com are all
here and nothing leaves this machine. A tunnel (CONNECT, for https) ends in
TLS with a certificate for those names from an authority made for the run,
which only the test's own client trusts. Every host answers alike:

    /notice            200, the notice of a release newer than any program
    /redirect?to=URL   302 to URL (the test builds its chains of hops so)
    anything else      404

    maker_sites.py -- COMMAND [ARGUMENT...]

makes the authority (openssl), starts the proxy, runs COMMAND with
KWARO_TEST_SITES_PROXY (127.0.0.1:PORT) and KWARO_TEST_SITES_CA (the
authority's certificate, PEM, as text: a program under Wine reads no Linux
path) in its environment, and ends with COMMAND's status, the proxy and its
files gone.
"""
import http.server
import os
import ssl
import subprocess
import sys
import tempfile
import threading
import urllib.parse

NAMES = ["www.kwaro.pl", "kwaro.pl", "evil-kwaro.pl", "kwaro.pl.example.com"]
NOTICE = b'{"version": "2999.1", "price_list": "01.2999", "release_date": "2999-01-15"}'


def make_authority(folder):
    """An authority and a certificate for NAMES signed by it; the server's
    TLS context."""
    def openssl(*arguments):
        subprocess.run(["openssl", *arguments], cwd=folder, check=True, capture_output=True)
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=KWARO test sites",
            "-keyout", "ca.key", "-out", "ca.pem", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    with open(os.path.join(folder, "site.ext"), "w") as ext:
        ext.write("basicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
                  "extendedKeyUsage=serverAuth\nsubjectAltName=" + ",".join("DNS:" + n for n in NAMES) + "\n")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=www.kwaro.pl", "-keyout", "site.key",
            "-out", "site.csr")
    openssl("x509", "-req", "-days", "2", "-in", "site.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-extfile", "site.ext", "-out", "site.pem")
    # The whole chain, the authority's certificate too, as a site sends its
    # intermediates: Windows' Secure Channel builds the chain from what the
    # peer sends, and Qt holds its root to the authorities it was given.
    with open(os.path.join(folder, "chain.pem"), "w") as chain:
        for name in ("site.pem", "ca.pem"):
            with open(os.path.join(folder, name)) as part:
                chain.write(part.read())
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, "chain.pem"), os.path.join(folder, "site.key"))
    with open(os.path.join(folder, "ca.pem")) as ca:
        return context, ca.read()


class Sites(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    tls = None       # the server's context
    tunnel = None    # the host of the tunnel this connection is, once it is one

    def answer(self, status, body=b"", location=None):
        self.send_response(status)
        if location:
            self.send_header("Location", location)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        # Through the proxy an address comes whole; through a tunnel as a
        # path of the tunnel's host.
        url = urllib.parse.urlsplit(self.path if self.tunnel is None else f"https://{self.tunnel}{self.path}")
        query = urllib.parse.parse_qs(url.query)
        if url.path == "/notice":
            self.answer(200, NOTICE)
        elif url.path == "/redirect" and "to" in query:
            self.answer(302, location=query["to"][0])
        else:
            self.answer(404, b"{}")

    def do_CONNECT(self):
        host, _, port = self.path.rpartition(":")
        if self.tunnel is not None or host not in NAMES or port != "443":
            self.answer(502)
            return
        self.send_response(200, "Connection established")
        self.end_headers()
        self.wfile.flush()
        try:
            self.connection = self.tls.wrap_socket(self.connection, server_side=True)
        except (ssl.SSLError, OSError):
            self.close_connection = True
            return
        self.rfile = self.connection.makefile("rb")
        self.wfile = self.connection.makefile("wb")
        self.tunnel = host
        self.close_connection = False

    def log_message(self, *arguments):
        pass

    # A client may go without closing its tunnel's TLS.
    def handle(self):
        try:
            super().handle()
        except (OSError, ssl.SSLError):
            pass

    def finish(self):
        try:
            super().finish()
        except (OSError, ssl.SSLError):
            pass


def main():
    if len(sys.argv) < 3 or sys.argv[1] != "--":
        sys.exit("usage: maker_sites.py -- COMMAND [ARGUMENT...]")
    with tempfile.TemporaryDirectory() as folder:
        Sites.tls, authority = make_authority(folder)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Sites)
        server.daemon_threads = True
        threading.Thread(target=server.serve_forever, daemon=True).start()
        environment = dict(os.environ, KWARO_TEST_SITES_PROXY=f"127.0.0.1:{server.server_address[1]}",
                           KWARO_TEST_SITES_CA=authority)
        status = subprocess.run(sys.argv[2:], env=environment).returncode
        server.shutdown()
    sys.exit(status)


if __name__ == "__main__":
    main()
