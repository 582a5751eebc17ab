"""The web page's figures in headless Chromium: a 60 s autoplay played one frame per animation
frame, every frame drawn; the median and 99th-percentile time of a frame (the game step and its
WebGL calls, as the page measures them), the time from the page's start to the menu, and the
sizes of what the page downloads.

    page_bench.py FOLDER"""

import gzip
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import serve  # noqa: E402

SECONDS = 60


def percentile(values, share):
    """The nearest-rank percentile."""
    ordered = sorted(values)
    return ordered[max(0, min(len(ordered) - 1, int(share * len(ordered) + 0.5) - 1))]


def main():
    folder = sys.argv[1]
    server, origin = serve.start(folder)
    browser = cdp.Browser(shutil.which("chromium") or "chromium",
                          tempfile.mkdtemp(prefix="brickfire-web-bench-"))
    try:
        browser.navigate(f"{origin}/index.html?autoplay=1&play=1&paced=1&seconds={SECONDS}&seed=1")
        summary = browser.wait_for_text("summary", SECONDS * 20)
        times = browser.wait_for_text("frame-times", 5)
    finally:
        browser.close()
        server.shutdown()
    if not summary or not times:
        print("web bench: the page gave no summary", file=sys.stderr)
        return 1
    frames = json.loads(times)
    drawn = frames["drawn_frame_ms"]
    print(f"web page in headless Chromium (software WebGL), {SECONDS} s autoplay of seed 1, "
          f"{len(drawn)} frames drawn")
    print(f"  frame time    median {percentile(drawn, 0.5):7.2f} ms"
          f"   p99 {percentile(drawn, 0.99):7.2f} ms")
    print(f"  to the menu   {frames['menu_ms']:7.0f} ms from the page's start")
    for name in ("brickfire.wasm", "brickfire.data", "brickfire.js"):
        with open(os.path.join(folder, name), "rb") as file:
            data = file.read()
        print(f"  {name:15s} {len(data):9d} bytes {len(gzip.compress(data, 9)):9d} gzip-compressed")
    print(f"  summary       {summary}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
