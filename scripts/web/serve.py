"""Serves a folder on 127.0.0.1: the page as scripts/serve-web publishes it,
with the cross-origin isolation headers and each file's gzip copy (NAME.gz,
made by the build) to browsers that take gzip; or, with --plain, as any
static server would, with neither (the page then starts through its
service worker).

usage: serve.py [--plain] FOLDER PORT   (PORT 0 picks a free one; the first line printed names it)
"""
import email.utils
import functools
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json"}


class PlainHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def log_message(self, *args):
        pass


class PageHandler(PlainHandler):
    def end_headers(self):
        # Shared memory between the page and its workers needs cross-origin isolation.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        packed = path + ".gz"
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(packed):
            return super().send_head()
        stat = os.stat(packed)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        f = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        self.end_headers()
        return f


def main():
    args = sys.argv[1:]
    plain = args[:1] == ["--plain"]
    if plain:
        args = args[1:]
    if len(args) != 2:
        sys.exit(__doc__.strip())
    handler = functools.partial(PlainHandler if plain else PageHandler, directory=args[0])
    with http.server.ThreadingHTTPServer(("127.0.0.1", int(args[1])), handler) as server:
        print(f"serving {args[0]} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
