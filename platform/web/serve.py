#!/usr/bin/python3
"""Serves the browser build as a real host would: each file sent precompressed (NAME.br or
NAME.gz beside it, as the build writes them) when the browser accepts that encoding, with an
ETag, and with "Cache-Control: no-cache" (the files' names carry no version, so a browser
keeps them but asks each time whether they changed, and an unchanged file costs a 304).

  serve.py SITE_DIR [PORT] [--bind ADDRESS]

Also imported by the browser tests (tests/web/browser.py), which mount more folders.
"""

import argparse
import email.utils
import http.server
import os
import socketserver
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".json": "application/json", ".svg": "image/svg+xml",
    ".png": "image/png", ".webmanifest": "application/manifest+json", ".mp3": "audio/mpeg",
    ".wav": "audio/wav", ".script": "text/plain; charset=utf-8", ".txt": "text/plain; charset=utf-8",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    codings = set()
    for part in (header or "").split(","):
        fields = part.strip().split(";")
        name = fields[0].strip().lower()
        q = 1.0
        for f in fields[1:]:
            f = f.strip()
            if f.startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if name and q > 0:
            codings.add(name)
    return codings


class SiteHandler(http.server.BaseHTTPRequestHandler):
    # Set by make_server: [(url prefix, folder)], the longest prefix first, "/" last.
    roots = []
    quiet = True
    protocol_version = "HTTP/1.1"

    def locate(self):
        path = urllib.parse.unquote(self.path.split("?", 1)[0].split("#", 1)[0])
        for prefix, root in self.roots:
            if path.startswith(prefix):
                full = os.path.realpath(os.path.join(root, path[len(prefix):]))
                if full != root and not full.startswith(root + os.sep):
                    return None
                if os.path.isdir(full):
                    full = os.path.join(full, "index.html")
                return full if os.path.isfile(full) else None
        return None

    def do_HEAD(self):
        self.answer(False)

    def do_GET(self):
        self.answer(True)

    def answer(self, body):
        path = self.locate()
        if not path:
            return self.plain(404, "not found")
        encoding, sent = None, path
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in allowed and os.path.isfile(path + suffix) and \
                    os.path.getmtime(path + suffix) >= os.path.getmtime(path):
                encoding, sent = name, path + suffix
                break
        stat = os.stat(sent)
        tag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-" + encoding if encoding else "")
        self.send_response(304 if tag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")] else 200)
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        if self.status == 304:
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if body:
            with open(sent, "rb") as f:
                while True:
                    chunk = f.read(1 << 16)
                    if not chunk:
                        break
                    self.wfile.write(chunk)

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)

    def plain(self, code, text):
        data = (text + "\n").encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


class ThreadingServer(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A browser that drops a connection (a page closed or reloaded) is not a fault.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def make_server(site, mounts=None, address="127.0.0.1", port=0, quiet=True):
    """A server of `site` at / and of each folder of `mounts` ({"/tests/": dir}) below its prefix."""
    roots = sorted(((prefix, os.path.realpath(d)) for prefix, d in (mounts or {}).items()),
                   key=lambda r: -len(r[0])) + [("/", os.path.realpath(site))]
    handler = type("Handler", (SiteHandler,), {"roots": roots, "quiet": quiet})
    return ThreadingServer((address, port), handler)


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build.")
    parser.add_argument("site")
    parser.add_argument("port", nargs="?", type=int, default=8080)
    parser.add_argument("--bind", default="0.0.0.0")
    args = parser.parse_args()
    try:
        server = make_server(args.site, address=args.bind, port=args.port, quiet=False)
    except OSError as e:
        sys.exit("serve: cannot listen on port %d: %s" % (args.port, e.strerror))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
