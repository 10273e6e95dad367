"""Headless Chromium driven over the DevTools protocol, and a local server for the web build.

Used by the browser tests (tests/web/run_web_tests.py). Needs Debian's python3-websocket, so
run it with /usr/bin/python3.
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "web"))
import serve  # noqa: E402

CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")


class Server:
    """Serves the web build at / and each folder of `mounts` ({"/tests/": dir}) below its
    prefix, on 127.0.0.1, as scripts/web --serve does (precompressed files, cache headers)."""

    def __init__(self, site, mounts):
        self.httpd = serve.make_server(site, mounts)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One headless Chromium with one page. Always close() it (a `with` block does)."""

    name = "chromium"
    keeps_storage = True

    def __init__(self, width, height, profile=None, scale=1.0, sound=None):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="marlune-chromium-")
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        args = [CHROMIUM, "--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
                "--window-size=%d,%d" % (width, height), "about:blank"]
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.ws = None
        self.next_id = 0
        self.events = []
        try:
            deadline = time.time() + 30
            while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
                if time.time() > deadline or self.process.poll() is not None:
                    raise RuntimeError("chromium did not start")
                time.sleep(0.05)
            port = int(open(port_file).read().split()[0])
            pages = []
            while not pages:
                with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port) as r:
                    pages = [t for t in json.load(r) if t["type"] == "page"]
            self.ws = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=120,
                                                  suppress_origin=True)
            self.send("Page.enable")
            self.send("Runtime.enable")
            self.send("Log.enable")
            self.send("Emulation.setDeviceMetricsOverride",
                      {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
            self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def send(self, method, params=None):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params or {}}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError("page: %s" % result["exceptionDetails"].get("exception", {}).get(
                "description", result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=60, what=None):
        deadline = time.time() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.time() > deadline:
                raise AssertionError("timed out waiting for " + (what or expression))
            time.sleep(0.05)

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})
        self.wait_for("document.readyState === 'complete'", what="the page to load")

    def reload(self):
        self.send("Page.reload")
        time.sleep(0.1)
        self.wait_for("document.readyState === 'complete'", what="the page to load")

    def console(self):
        """The page's console warnings and errors so far: (level, text)."""
        lines = []
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled":
                p = e["params"]
                lines.append((p["type"], " ".join(str(a.get("value", a.get("description", ""))) for a in p["args"])))
            elif e.get("method") == "Log.entryAdded":
                lines.append((e["params"]["entry"]["level"], e["params"]["entry"]["text"]))
            elif e.get("method") == "Runtime.exceptionThrown":
                lines.append(("error", e["params"]["exceptionDetails"].get("exception", {}).get("description", "")))
        return lines

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        time.sleep(0.05)
        self.touch("touchEnd", x, y)

    def swipe(self, x, y, dx, dy, steps=6):
        self.touch("touchStart", x, y)
        for i in range(1, steps + 1):
            time.sleep(0.017)
            self.touch("touchMove", x + dx * i / steps, y + dy * i / steps)
        self.touch("touchEnd", x + dx, y + dy)

    def key(self, name, code):
        for kind in ("rawKeyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", {"type": kind, "key": name, "code": code,
                                                 "windowsVirtualKeyCode": 27 if name == "Escape" else 0})

    def screenshot(self):
        return base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])

    def close(self):
        try:
            if self.ws:
                try:
                    self.ws.send(json.dumps({"id": 0, "method": "Browser.close"}))
                except Exception:
                    pass
                self.ws.close()
        finally:
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            if self.own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)
