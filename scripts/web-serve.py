#!/usr/bin/env python3
"""Serves the browser build's site: only the files its list names (site-files.txt, written by the build),
no folder listings; a file's brotli or gzip copy when the browser accepts it, with its Content-Encoding.
Prints the port it got, then serves until stopped.
  web-serve.py SITE_DIR HOST PORT       (PORT 0: a free one)
"""
import http.server
import os
import socketserver
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".ico": "image/x-icon",
}
PAGE = "fangwick.html"


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    codings = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q=") and float(q[2:] or 0) == 0:
            continue
        codings.add(name.strip().lower())
    return codings


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = "."
    files = frozenset()
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.respond(send_body=False)

    def do_GET(self):
        self.respond(send_body=True)

    def refuse(self, status):
        self.send_response(status)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def respond(self, send_body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path == "/":
            self.send_response(302)
            self.send_header("Location", PAGE)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        name = path[1:]
        # Only the site's own files, by their exact names: nothing else of the folder, no listing.
        if name not in self.files or name.endswith((".br", ".gz")):
            self.refuse(404)
            return
        sent, coding = name, None
        allowed = accepted(self.headers.get("Accept-Encoding", ""))
        for suffix, want in ((".br", "br"), (".gz", "gzip")):
            if want in allowed and name + suffix in self.files:
                sent, coding = name + suffix, want
                break
        full = os.path.join(self.site, sent)
        try:
            with open(full, "rb") as f:
                body = f.read()
            stamp = os.stat(full).st_mtime
        except OSError:
            self.refuse(404)
            return
        modified = self.date_time_string(stamp)
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.send_header("Last-Modified", modified)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        # Always asked again (a 304 when unchanged): a new build is seen at once, and the service worker
        # keeps the copy for playing offline.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Last-Modified", modified)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if send_body:
            self.wfile.write(body)


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that lets a connection go mid-request is not the server's error.
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


def main():
    site, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(os.path.join(site, "site-files.txt"), encoding="utf-8") as f:
        SiteHandler.files = frozenset(line.strip() for line in f if line.strip())
    SiteHandler.site = site
    with Server((host, port), SiteHandler) as server:
        print(server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
