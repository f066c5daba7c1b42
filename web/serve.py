#!/usr/bin/env python3
"""Serves the built page (build-web/site) as a web server should: each file's brotli or gzip copy
where the browser accepts it, the hashed files cached for good, the rest checked on every visit.

  serve.py FOLDER PORT [ADDRESS]     ADDRESS: 127.0.0.1 unless given
"""
import http.server
import os
import re
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".png": "image/png", ".ico": "image/x-icon",
         ".webmanifest": "application/manifest+json", ".txt": "text/plain; charset=utf-8",
         ".json": "application/json", ".css": "text/css", ".ttf": "font/ttf", ".otf": "font/otf"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.")


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        accepted = self.headers.get("Accept-Encoding", "")
        encoding, body = None, path
        for name, suffix in (("br", ".br"), ("gzip", ".gz")):
            if re.search(r"\b%s\b" % name, accepted) and os.path.isfile(path + suffix):
                encoding, body = name, path + suffix
                break
        f = open(body, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if HASHED.search(path)
                         else "no-cache")
        self.end_headers()
        return f


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit(__doc__)
    os.chdir(argv[1])
    address = argv[3] if len(argv) == 4 else "127.0.0.1"
    http.server.ThreadingHTTPServer((address, int(argv[2])), Handler).serve_forever()


if __name__ == "__main__":
    main(sys.argv)
