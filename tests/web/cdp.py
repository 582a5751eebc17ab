"""A small DevTools-protocol client for headless Chromium over its debugging pipe (no network
socket): open a page, read its console, evaluate script in it and take screenshots."""

import json
import os
import subprocess
import time


class Browser:
    def __init__(self, chromium, profile, width=540, height=960):
        # Chromium reads commands on fd 3 and writes answers on fd 4.
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        self.width, self.height = width, height
        # The shell puts the pipe ends where Chromium expects them.
        command = [chromium, "--headless=new", "--no-sandbox", "--remote-debugging-pipe",
             "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
             "--no-default-browser-check", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--disable-domain-reliability",
             "--disable-features=Translate,OptimizationHints,MediaRouter",
             f"--user-data-dir={profile}", f"--window-size={width},{height}", "about:blank"]
        self._process = subprocess.Popen(
            ["sh", "-c", f'exec 3<&{to_browser_read} 4>&{from_browser_write} "$0" "$@"'] + command,
            pass_fds=(to_browser_read, from_browser_write),
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        self.console = []
        self.events = []
        targets = self.call("Target.getTargets")["targetInfos"]
        self._attach(next(t for t in targets if t["type"] == "page")["targetId"])

    def _attach(self, target):
        self._target = target
        self._session = self.call("Target.attachToTarget", targetId=target,
                                  flatten=True)["sessionId"]
        self.page("Page.enable")
        self.page("Runtime.enable")
        self.page("Emulation.setDeviceMetricsOverride", width=self.width, height=self.height,
                  deviceScaleFactor=1, mobile=False)

    def new_page(self, close_old=True):
        """Goes on in a new tab of the same profile, closing the old tab first when asked (as a
        person closes it: its page gets no further turn)."""
        old = self._target
        if close_old:
            self.call("Target.closeTarget", targetId=old)
        self._attach(self.call("Target.createTarget", url="about:blank")["targetId"])
        if not close_old:
            self.call("Target.closeTarget", targetId=old)

    def crash_page(self):
        """Kills the tab's renderer process at once, then goes on in a new tab."""
        # Sent without waiting: the crashed renderer never answers.
        self._next_id += 1
        message = {"id": self._next_id, "method": "Page.crash", "params": {},
                   "sessionId": self._session}
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        self.new_page(close_old=False)

    def kill(self):
        """Kills the whole browser at once, as a machine's power cut or a killed task would."""
        self._process.kill()
        self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)

    def close(self):
        try:
            self.call("Browser.close")
        except (OSError, RuntimeError):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline:
                raise RuntimeError("the browser did not answer in time")
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def _note(self, message):
        method = message.get("method", "")
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", "")))
                            for a in message["params"]["args"])
            self.console.append(text)
        elif method == "Runtime.exceptionThrown":
            self.console.append("exception: " + json.dumps(message["params"]["exceptionDetails"]))
        else:
            self.events.append(message)

    def _send(self, method, params, session=None, timeout=60):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            self._note(answer)

    def call(self, method, **params):
        return self._send(method, params)

    def page(self, method, **params):
        return self._send(method, params, session=self._session)

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    def navigate(self, url, timeout=60):
        """Opens the URL and returns once its load event has fired; the console starts anew."""
        self.console = []
        seen = len(self.events)
        self.page("Page.navigate", url=url)
        deadline = time.monotonic() + timeout
        while not any(e.get("method") == "Page.loadEventFired" for e in self.events[seen:]):
            self._note(self._read_message(deadline))

    def wait_for_text(self, element_id, timeout):
        """The text of the element once it exists, or None when the time runs out."""
        return self.wait_for_value(
            f"(function(){{const e=document.getElementById({json.dumps(element_id)});"
            "return e ? e.textContent : null;})()", timeout)

    def wait_for_value(self, expression, timeout):
        """The expression's value once it is neither null nor undefined, or None when the time
        runs out."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value is not None:
                return value
            time.sleep(0.25)
        return None

    def click(self, x, y):
        """A left click at a page point, through the browser's own input, as a person's."""
        for kind in ("mousePressed", "mouseReleased"):
            self.page("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      buttons=1 if kind == "mousePressed" else 0, clickCount=1)
            time.sleep(0.1)

    def screenshot_png(self):
        import base64
        return base64.b64decode(self.page("Page.captureScreenshot", format="png")["data"])

    def requested_urls(self):
        """Every URL the page asked for, from the network events seen so far."""
        return [e["params"]["request"]["url"] for e in self.events
                if e.get("method") == "Network.requestWillBeSent"]
