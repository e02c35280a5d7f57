"""A real HTTP(S) file server on 127.0.0.1 for the update tests.

Serves a folder with Python's own http.server (so directory listings are the
ones a real server writes), on a free port that it prints as its first line.
Options change what the server says about its files, make it a slow or a
hostile server, and every request is appended to a log file as "METHOD PATH".
"""
import argparse
import functools
import http.server
import ssl
import sys
import time

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--log", required=True)
parser.add_argument("--no-last-modified", action="store_true")
parser.add_argument("--last-modified")
parser.add_argument("--etag")
parser.add_argument("--no-content-length", action="store_true")
parser.add_argument("--cert")
parser.add_argument("--key")
# Answers a listing (a path ending in "/") with one byte every SECONDS, for ever.
parser.add_argument("--drip", type=float)
# Sends a .zip with its real content-length, 1,024 bytes every SECONDS.
parser.add_argument("--drip-package", type=float)
# Answers a listing with a page of BYTES that links a package at its end.
parser.add_argument("--huge-listing", type=int)
parser.add_argument("--declare-length", action="store_true", help="send the huge listing's content-length")
# FROM=TO: answers requests for the path FROM with a redirect to TO ("{port}" in
# TO is this server's port).
parser.add_argument("--redirect", action="append", default=[])
options = parser.parse_args()
redirects = dict(item.split("=", 1) for item in options.redirect)


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_header(self, name, value):
        lower = name.lower()
        if lower == "last-modified":
            if options.no_last_modified:
                return
            if options.last_modified:
                value = options.last_modified
        if lower == "content-length" and options.no_content_length and self.path.lower().endswith(".zip"):
            return
        super().send_header(name, value)

    def end_headers(self):
        if options.etag and self.path.lower().endswith(".zip"):
            super().send_header("ETag", options.etag)
        super().end_headers()

    def answered_specially(self):
        if self.path in redirects:
            self.send_response(302)
            self.send_header("Location", redirects[self.path].replace("{port}", str(self.server.server_address[1])))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return True
        if options.drip_package and self.command == "GET" and self.path.lower().endswith(".zip"):
            with open(self.translate_path(self.path), "rb") as package:
                body = package.read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                for start in range(0, len(body), 1024):
                    self.wfile.write(body[start:start + 1024])
                    self.wfile.flush()
                    time.sleep(options.drip_package)
            except OSError:
                pass  # the client gave up
            return True
        if not self.path.endswith("/") or self.command != "GET":
            return False
        if options.drip:
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.end_headers()
            try:
                while True:
                    self.wfile.write(b" ")
                    self.wfile.flush()
                    time.sleep(options.drip)
            except OSError:
                pass  # the client gave up
            return True
        if options.huge_listing:
            link = b'<a href="app-9.9.9.zip">app-9.9.9.zip</a>'
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            if options.declare_length:
                self.send_header("Content-Length", str(options.huge_listing))
            self.end_headers()
            left = options.huge_listing - len(link)
            try:
                while left > 0:
                    chunk = min(left, 1 << 16)
                    self.wfile.write(b" " * chunk)
                    left -= chunk
                self.wfile.write(link)
            except OSError:
                pass
            return True
        return False

    def do_GET(self):
        if not self.answered_specially():
            super().do_GET()

    def do_HEAD(self):
        if not self.answered_specially():
            super().do_HEAD()

    def log_request(self, code="-", size="-"):
        with open(options.log, "a", encoding="utf-8") as log:
            log.write(f"{self.command} {self.path}\n")

    def log_message(self, format, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=options.root))
if options.cert:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(options.cert, options.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
