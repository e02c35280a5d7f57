"""A real HTTP(S) file server on 127.0.0.1 for the update tests.

Serves a folder with Python's own http.server (so directory listings are the
ones a real server writes), on a free port that it prints as its first line.
Options change what the server says about its files, and every request is
appended to a log file as "METHOD PATH".
"""
import argparse
import functools
import http.server
import ssl
import sys

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--log", required=True)
parser.add_argument("--no-last-modified", action="store_true")
parser.add_argument("--last-modified")
parser.add_argument("--etag")
parser.add_argument("--no-content-length", action="store_true")
parser.add_argument("--cert")
parser.add_argument("--key")
options = parser.parse_args()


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
