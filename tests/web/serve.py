"""Serves the web page's folder on the loopback address only, never on another interface.
As a program: serve.py FOLDER PORT. As a module: start(folder) serves on a free port in a thread."""

import functools
import http.server
import sys
import threading

LOOPBACK = "127.0.0.1"


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def end_headers(self):
        # A test reloads the page many times: always the build on disk.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.quiet:
            return
        super().log_message(format, *args)


def start(folder, port=0, quiet=True):
    """The running server and its address ("http://127.0.0.1:PORT")."""
    handler = functools.partial(PageHandler, directory=folder)
    server = http.server.ThreadingHTTPServer((LOOPBACK, port), handler)
    server.quiet = quiet
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://{LOOPBACK}:{server.server_address[1]}"


if __name__ == "__main__":
    server, address = start(sys.argv[1], int(sys.argv[2]), quiet=False)
    print(f"serving {sys.argv[1]} at {address}/", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()
