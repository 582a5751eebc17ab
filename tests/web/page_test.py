"""Plays the web page in headless Chromium, served from the loopback address, and checks it as a
player would: the menu is reached, a 60 s autoplay ends with its summary line and no error, the
screenshot shows the game with its HUD, a reload keeps the saved progress, a tap on START starts a
run, a tab closed, crashed or killed in the middle of a save leaves the progress saved before it,
and the page asks for nothing but what its own server serves.

    page_test.py FOLDER [DESKTOP]    (scripts/web --test builds FOLDER first)

With the desktop program given, the page's first run must give the very summary line, hash and
all, of that program's headless run with the same seed and a fresh data folder."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import png  # noqa: E402
import serve  # noqa: E402

WIDTH, HEIGHT = 540, 960
# START on the menu: the middle of the canvas, 70 % of the way down (1340 of 1920 canvas units).
START = (WIDTH * 0.5, HEIGHT * 1340 / 1920)
# Generous: a slow machine's software WebGL draws a frame in tens of milliseconds.
SUMMARY_TIMEOUT = 240
exceptions = []  # the uncaught script errors of every page opened
PROGRESS = "/data/Storage.dat"
# Put before the page's own script: the page's next copy to IndexedDB that carries progress other
# than the landed bytes is held open once its files are put (a request issued as the last one ends
# keeps a transaction from committing), so the tab can be ended in the middle of that copy.
HOLD_COPY = """(function() {
  const landed = %s;
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function(value, key) {
    const request = put.apply(this, arguments);
    const bytes = value && value.contents;
    if (!window.heldCopy && String(key) === %s && bytes &&
        (bytes.length !== landed.length || bytes.some((byte, i) => byte !== landed[i]))) {
      const store = this;
      const keepOpen = () => { store.count().onsuccess = keepOpen; };
      request.addEventListener("success", () => {
        window.heldCopy = Array.from(bytes);
        keepOpen();
      });
    }
    return request;
  };
})();"""


class Checks:
    def __init__(self):
        self.passed, self.failed = 0, 0

    def expect(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"ok      {name}")
        else:
            self.failed += 1
            print(f"FAILED  {name}" + (f": {detail}" if detail else ""))
        return ok


def run(browser, origin, query):
    """The summary of the page at this query, as a dict; None when none came."""
    browser.navigate(f"{origin}/index.html?{query}")
    text = browser.wait_for_text("summary", SUMMARY_TIMEOUT)
    exceptions.extend(line for line in browser.console if line.startswith("exception:"))
    try:
        return json.loads(text) if text else None
    except json.JSONDecodeError:
        print(f"        the page said: {text}")
        return None


def hud_and_game(shot):
    """(distinct colours, HUD text pixels, coin pixels) of a screenshot: the level line is white
    and the coin gold, both in the top eighth, over a field that is neither."""
    width, height, rows = png.read_png(shot)
    colours = {pixel for row in rows[::4] for pixel in row[::4]}
    top = rows[:height // 8]
    white = sum(1 for row in top for r, g, b in row if r > 235 and g > 235 and b > 235)
    gold = sum(1 for row in top for r, g, b in row if r > 220 and 150 < g < 220 and b < 90)
    return len(colours), white, gold


def changed_pixels(first, second):
    """How many pixels differ between two screenshots of one size."""
    _, _, a = png.read_png(first)
    _, _, b = png.read_png(second)
    return sum(1 for row_a, row_b in zip(a, b) for p, q in zip(row_a, row_b) if p != q)


def end_in_the_middle_of_a_save(browser, origin, checks, restart):
    """Ends a playing page in each way while its copy of new progress to IndexedDB is under way;
    the next page must load the progress that had landed before, whole, with its backup, and set
    no file aside as damaged. Returns the browser that goes on (restart kills one and starts it
    anew)."""
    progress = f"Array.from(FS.readFile({json.dumps(PROGRESS)}))"
    landed = run(browser, origin, "seconds=1")
    landed_bytes = browser.evaluate(progress)
    ways = [("a tab closed", lambda ending: ending.new_page()),
            ("a tab whose renderer crashed", lambda ending: ending.crash_page()),
            ("a killed browser", restart)]
    for way, end in ways:
        browser.page("Page.addScriptToEvaluateOnNewDocument",
                     source=HOLD_COPY % (json.dumps(landed_bytes), json.dumps(PROGRESS)))
        browser.navigate(f"{origin}/index.html?autoplay=1&seconds=60&seed=3")
        # A summary first means the copy of new progress was never held.
        held = browser.wait_for_value(
            "window.heldCopy || (document.getElementById('summary') ? 'nothing held' : null)",
            SUMMARY_TIMEOUT)
        exceptions.extend(line for line in browser.console if line.startswith("exception:"))
        browser = end(browser) or browser
        after = run(browser, origin, "seconds=1")
        loaded = browser.evaluate(progress)
        backup = browser.evaluate(f"FS.analyzePath({json.dumps(PROGRESS + '.bak')}).exists")
        damaged = browser.evaluate("FS.readdir('/data').filter(name => name.includes('damaged'))")
        which = {True: "the progress saved before", False: "other bytes"}[loaded == landed_bytes]
        if loaded == held:
            which = "the copy the tab was ended in"
        checks.expect(f"{way} in the middle of a save keeps the progress saved before it",
                      isinstance(held, list) and landed is not None and after is not None and
                      loaded == landed_bytes and after["level"] == landed["level"] and
                      after["coins"] == landed["coins"] and after["errors"] == 0 and backup and
                      not damaged,
                      f"held {'a copy' if isinstance(held, list) else held}; loaded {which}; "
                      f"{after} after {landed}; backup there: {backup}; set aside {damaged}")
    return browser


def main():
    folder = sys.argv[1]
    desktop = sys.argv[2] if len(sys.argv) > 2 and os.access(sys.argv[2], os.X_OK) else None
    chromium = shutil.which("chromium") or "chromium"
    server, origin = serve.start(folder)
    profile = tempfile.mkdtemp(prefix="brickfire-web-")
    checks = Checks()
    urls = []  # of the browsers killed on the way

    def start_browser():
        started = cdp.Browser(chromium, profile, WIDTH, HEIGHT)
        started.page("Network.enable")
        return started

    def restart(killed):
        urls.extend(killed.requested_urls())
        killed.kill()
        return start_browser()

    browser = start_browser()
    try:
        first = run(browser, origin, "autoplay=1&seconds=60&seed=1")
        checks.expect("a fresh page reaches the menu", browser.wait_for_text("menu", 1) is not None)
        misses = [line for line in browser.console if "[error]" in line]
        checks.expect("a fresh page's only errors are the saves it has not made yet",
                      first is not None and first["errors"] == len(misses) and
                      all("not find file" in line for line in misses), f"{first} {misses}")
        if desktop:
            headless = subprocess.run(
                [desktop, "--headless", "--autoplay", "--seconds", "60", "--seed", "1",
                 "--data-dir", tempfile.mkdtemp(prefix="brickfire-web-desktop-")],
                capture_output=True, text=True, check=False).stdout.strip().splitlines()
            checks.expect("the page plays seed 1 as the desktop's headless run does",
                          first is not None and headless and json.loads(headless[-1]) == first,
                          f"page {first}, headless {headless[-1:]}")

        played = run(browser, origin, "autoplay=1&seconds=60&seed=2")
        checks.expect("a 60 s autoplay on saved progress reports its summary with no error",
                      played is not None and played["errors"] == 0 and played["frames"] == 3600,
                      str(played))
        checks.expect("the autoplay passes formations or levels",
                      played is not None and
                      (played["formations_passed"] > 0 or played["levels_won"] > 0), str(played))
        shot = browser.screenshot_png()
        with open(os.path.join(profile, "page.png"), "wb") as file:
            file.write(shot)
        colours, white, gold = hud_and_game(shot)
        checks.expect(f"the {WIDTH}x{HEIGHT} screenshot is not blank", colours > 50,
                      f"{colours} colours")
        checks.expect("the screenshot shows the HUD's level line and coins",
                      white > 150 and gold > 80, f"{white} white, {gold} gold pixels at the top")

        reloaded = run(browser, origin, "seconds=1")
        checks.expect("a reload keeps the saved progress (IndexedDB)",
                      reloaded is not None and played is not None and
                      reloaded["level"] == played["level"] and
                      reloaded["coins"] == played["coins"] and reloaded["errors"] == 0,
                      f"{reloaded} after {played}")
        checks.expect("without a tap the menu stays up",
                      reloaded is not None and reloaded["status"] == "Menu" and
                      reloaded["runs"] == 0, str(reloaded))

        # The start-up scene holds the menu back a couple of seconds; the tap comes a second after
        # the menu is up, and the run has some seconds more to begin.
        tapped = run(browser, origin, f"tap={START[0]:g},{START[1]:g}&seconds=6")
        checks.expect("a tap on START starts a run",
                      tapped is not None and tapped["status"] == "Play" and tapped["runs"] == 1,
                      str(tapped))

        browser.navigate(f"{origin}/index.html?paced=1&seconds=6")
        menu = browser.wait_for_text("menu", SUMMARY_TIMEOUT)
        sound = "Module.brickfireAudio ? Module.brickfireAudio.context.state : 'none'"
        silent = browser.evaluate(sound)
        browser.click(*START)
        clicked = browser.wait_for_text("summary", SUMMARY_TIMEOUT)
        clicked = json.loads(clicked) if clicked else None
        exceptions.extend(line for line in browser.console if line.startswith("exception:"))
        checks.expect("a click on START through the browser's own events starts a run",
                      menu is not None and clicked is not None and
                      clicked["status"] == "Play" and clicked["runs"] == 1, str(clicked))
        checks.expect("the sound waits for the first touch, then plays",
                      silent == "suspended" and browser.evaluate(sound) == "running",
                      f"{silent} before the click, {browser.evaluate(sound)} after")

        # A played page, as a person plays it: while it plays its picture moves; once it loses
        # the focus it waits in the pause menu, and the picture stands still.
        browser.navigate(f"{origin}/index.html?play=1")
        browser.wait_for_text("menu", SUMMARY_TIMEOUT)
        time.sleep(2)
        playing = [browser.screenshot_png(), time.sleep(0.5), browser.screenshot_png()]
        browser.evaluate("window.dispatchEvent(new FocusEvent('blur')); 0")
        time.sleep(1)
        paused = [browser.screenshot_png(), time.sleep(0.5), browser.screenshot_png()]
        # A spark already in the air may fade out over the first frames of the pause.
        moved = changed_pixels(playing[0], playing[2])
        stirred = changed_pixels(paused[0], paused[2])
        checks.expect("a page that loses the focus pauses the game",
                      moved > 1000 and stirred < 50,
                      f"{moved} pixels changed in half a second of play, {stirred} in the pause")
        exceptions.extend(line for line in browser.console if line.startswith("exception:"))

        browser = end_in_the_middle_of_a_save(browser, origin, checks, restart)

        checks.expect("no script error on any page", not exceptions, "; ".join(exceptions[:3]))
        urls += browser.requested_urls()
        foreign = [url for url in urls
                   if not url.startswith(origin + "/") and not url.startswith("data:")]
        checks.expect("the page asks for nothing but its own server's files",
                      not foreign and any(url.endswith("/brickfire.wasm") for url in urls),
                      ", ".join(foreign[:5]) or f"{len(urls)} requests seen")
    finally:
        browser.close()
        server.shutdown()
    print(f"web: the screenshot is {os.path.join(profile, 'page.png')}")
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
