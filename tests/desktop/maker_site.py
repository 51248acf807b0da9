"""Stands in for the maker's web site in the sessions that run the program
for real: the program reaches it as its proxy (the system's proxy setting),
so whatever address it asks for, nothing leaves this machine. It serves the
files of FOLDER/site by name (kwaro-latest.json, say), 404 for any other
address, refuses tunnels (HTTPS), and writes each address asked for as a
line of FOLDER/requests.log. It prints its port once it listens.

    maker_site.py FOLDER
"""
import http.server
import os
import sys
import urllib.parse

folder = sys.argv[1]


class Site(http.server.BaseHTTPRequestHandler):
    def note(self):
        with open(os.path.join(folder, "requests.log"), "a") as log:
            log.write(f"{self.command} {self.path}\n")

    def do_GET(self):
        self.note()
        path = urllib.parse.urlsplit(self.path).path
        file = os.path.join(folder, "site", path.lstrip("/"))
        if path.count("/") == 1 and os.path.isfile(file):
            with open(file, "rb") as served:
                body = served.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
        else:
            body = b"nie ma\n"
            self.send_response(404)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_CONNECT(self):
        self.note()
        self.send_error(502)

    def log_message(self, *args):
        pass

    def handle(self):
        # The program may go before its answer does: its window closed.
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError):
            pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
print(server.server_address[1], flush=True)
server.serve_forever()
