"""WebKitGTK's MiniBrowser driven by WebKitWebDriver (W3C WebDriver over HTTP) on a virtual
display of its own (Xvfb), with the sound server of firefox.SoundServer.

The same calls as browser.Browser (navigate, evaluate, wait_for, tap, swipe, key, reload,
screenshot, close). Touch actions arrive as mouse pointer events there, and the window is at
least about 447 pixels wide. In automation mode it keeps no storage on disk: a reload keeps the
save, a restart of the browser does not (keeps_storage).
"""

import base64
import glob
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

from actions import InputActions
from firefox import free_port

DRIVER = shutil.which("WebKitWebDriver")
XVFB = shutil.which("Xvfb")
MINIBROWSER = next(iter(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser") +
                        glob.glob("/usr/lib/*/webkit2gtk-4.0/MiniBrowser")), None)


class Display:
    """A virtual X display for as long as it is open."""

    def __init__(self):
        for number in range(90, 190):
            if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
                break
        self.name = ":%d" % number
        self.process = subprocess.Popen([XVFB, self.name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while not os.path.exists("/tmp/.X11-unix/X%d" % number):
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise RuntimeError("Xvfb did not start")
            time.sleep(0.05)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class WebKit(InputActions):
    """One MiniBrowser window with one page. Always close() it (a `with` block does)."""

    name = "webkit"
    keeps_storage = False

    def __init__(self, width, height, profile=None, scale=1.0, sound=None, display=None):
        self.home = tempfile.mkdtemp(prefix="marlune-webkit-")
        port = free_port()
        env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=self.home, **(sound.env if sound else {}))
        if display:
            env["DISPLAY"] = display.name
        env.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen([DRIVER, "--port=%d" % port], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.base = "http://127.0.0.1:%d" % port
        self.session = None
        try:
            deadline = time.time() + 30
            while True:
                try:
                    self.request("GET", "/status")
                    break
                except (OSError, urllib.error.URLError):
                    if time.time() > deadline or self.process.poll() is not None:
                        raise RuntimeError("WebKitWebDriver did not start")
                    time.sleep(0.05)
            caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {
                "binary": MINIBROWSER, "args": ["--automation"]}}}}
            self.session = self.request("POST", "/session", caps)["sessionId"]
            # The window's own bars take some height: the page gets the height asked for.
            self.request("POST", self.path("/window/rect"), {"width": width, "height": height})
            inner = self.evaluate("[innerWidth, innerHeight]")
            if inner[1] != height:
                self.request("POST", self.path("/window/rect"), {"width": width, "height": 2 * height - inner[1]})
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def path(self, rest):
        return "/session/%s%s" % (self.session, rest)

    def request(self, method, path, body=None, timeout=120):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=timeout) as r:
                return json.load(r).get("value")
        except urllib.error.HTTPError as e:
            raise RuntimeError("webdriver %s %s: %s" % (method, path, e.read().decode(errors="replace")[:500]))

    def evaluate(self, expression):
        script = ("var done = arguments[arguments.length - 1];"
                  "Promise.resolve((function () { return (%s); })()).then(function (v) {"
                  " done(JSON.stringify(v === undefined ? null : v)); },"
                  " function (e) { done(JSON.stringify({webdriverError: String(e)})); });" % expression)
        for attempt in range(5):
            try:
                value = json.loads(self.request("POST", self.path("/execute/async"), {"script": script, "args": []}))
                break
            except RuntimeError as e:
                # A script that meets a document going away (a navigation finishing) brings back
                # nothing the driver can read: it is asked again on the page that stays.
                if "Could not parse script result" not in str(e) or attempt == 4:
                    raise
                time.sleep(0.2)
        if isinstance(value, dict) and "webdriverError" in value:
            raise RuntimeError("page: %s" % value["webdriverError"])
        return value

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
        self.request("POST", self.path("/url"), {"url": url})
        self.wait_for("document.readyState === 'complete'", what="the page to load")

    def reload(self):
        self.request("POST", self.path("/refresh"), {})
        self.wait_for("document.readyState === 'complete'", what="the page to load")

    def pointer(self, actions):
        self.request("POST", self.path("/actions"), {"actions": [
            {"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"}, "actions": actions}]})
        self.request("DELETE", self.path("/actions"))

    def keys(self, actions):
        self.request("POST", self.path("/actions"), {"actions": [
            {"type": "key", "id": "keyboard", "actions": actions}]})

    def screenshot(self):
        return base64.b64decode(self.request("GET", self.path("/screenshot")))

    def console(self):
        """WebDriver gives no console here: the tests read the page's own record instead."""
        return []

    def close(self):
        try:
            if self.session:
                try:
                    self.request("DELETE", "/session/" + self.session, timeout=20)
                except Exception:
                    pass
        finally:
            if self.process.poll() is None:
                self.process.terminate()
                try:
                    self.process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
            shutil.rmtree(self.home, ignore_errors=True)
