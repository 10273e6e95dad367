"""Headless Firefox driven over WebDriver BiDi (its own --remote-debugging-port), with a sound
server of its own: without an audio device Firefox never lets an AudioContext run.

The same calls as browser.Browser (navigate, evaluate, wait_for, tap, swipe, key, reload,
screenshot, close), so that a test runs on either. Run with /usr/bin/python3 (websocket).
"""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

import websocket

from actions import InputActions

FIREFOX = shutil.which("firefox-esr") or shutil.which("firefox")
PULSEAUDIO = shutil.which("pulseaudio")

PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "extensions.update.enabled": False,
    "dom.w3c_touch_events.enabled": 1,
    "media.autoplay.default": 1,  # sound only after a gesture, as on a phone
    # The engine's own warnings about the page (WebAssembly, CSS...) reach no WebDriver log: they
    # are printed on the standard output, where console() reads them.
    "devtools.console.stdout.content": True,
}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class SoundServer:
    """A private PulseAudio with a null sink; `env` points a browser at it."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="marlune-pulse-")
        socket_path = os.path.join(self.dir, "native")
        env = dict(os.environ, PULSE_RUNTIME_PATH=self.dir, PULSE_STATE_PATH=self.dir, HOME=self.dir)
        self.process = subprocess.Popen(
            [PULSEAUDIO, "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n", "--use-pid-file=no",
             "--load=module-null-sink", "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_path],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while not os.path.exists(socket_path):
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise RuntimeError("pulseaudio did not start")
            time.sleep(0.05)
        self.env = {"PULSE_SERVER": "unix:" + socket_path}

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


class Firefox(InputActions):
    """One headless Firefox with one page. Always close() it (a `with` block does)."""

    name = "firefox"
    keeps_storage = True

    def __init__(self, width, height, profile=None, scale=1.0, sound=None):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="marlune-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for k, v in PREFS.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(k), json.dumps(v)))
        port = free_port()
        env = dict(os.environ, MOZ_HEADLESS="1", **(sound.env if sound else {}))
        self.output = tempfile.TemporaryFile(mode="w+", prefix="marlune-firefox-")
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", "--remote-debugging-port=%d" % port, "--profile", self.profile,
             "about:blank"], env=env, stdout=self.output, stderr=subprocess.STDOUT)
        self.ws = None
        self.next_id = 0
        self.events = []
        try:
            deadline = time.time() + 60
            while True:
                try:
                    self.ws = websocket.create_connection("ws://127.0.0.1:%d/session" % port, timeout=120,
                                                          suppress_origin=True)
                    break
                except (OSError, websocket.WebSocketException):
                    if time.time() > deadline or self.process.poll() is not None:
                        raise RuntimeError("firefox did not start")
                    time.sleep(0.1)
            self.send("session.new", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})
            self.send("session.subscribe", {"events": ["log.entryAdded"]})
            self.context = self.send("browsingContext.getTree", {})["contexts"][0]["context"]
            self.send("browsingContext.setViewport", {"context": self.context,
                                                      "viewport": {"width": width, "height": height},
                                                      "devicePixelRatio": scale})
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
                if message.get("type") == "error" or "error" in message and message.get("type") != "success":
                    raise RuntimeError("%s: %s %s" % (method, message.get("error"), message.get("message", "")))
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        # The value comes back as JSON text, awaited when it is a promise.
        script = "Promise.resolve((function () { return (%s); })()).then(function (v) {" \
                 " return JSON.stringify(v === undefined ? null : v); })" % expression
        result = self.send("script.evaluate", {"expression": script, "target": {"context": self.context},
                                               "awaitPromise": True, "resultOwnership": "none"})
        if result.get("type") == "exception":
            raise RuntimeError("page: %s" % result["exceptionDetails"].get("text"))
        return json.loads(result["result"]["value"])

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
        self.send("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    def reload(self):
        self.send("browsingContext.reload", {"context": self.context, "wait": "complete"})

    def pointer(self, actions):
        self.send("input.performActions", {"context": self.context, "actions": [
            {"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"}, "actions": actions}]})

    def keys(self, actions):
        self.send("input.performActions", {"context": self.context, "actions": [
            {"type": "key", "id": "keyboard", "actions": actions}]})

    def screenshot(self):
        return base64.b64decode(self.send("browsingContext.captureScreenshot", {"context": self.context})["data"])

    def console(self):
        """The page's console lines so far, and the engine's warnings and errors about it:
        (level, text)."""
        lines = [(e["params"].get("level"), e["params"].get("text") or "") for e in self.events
                 if e.get("method") == "log.entryAdded"]
        self.output.seek(0)
        for line in self.output.read().splitlines():
            for prefix, level in (("JavaScript warning:", "warn"), ("JavaScript error:", "error")):
                text = line[len(prefix):].strip()
                # The browser's own modules report there too: only the page's lines count.
                if line.startswith(prefix) and not text.startswith(("resource://", "chrome://", "moz-")):
                    lines.append((level, text))
        return lines

    def close(self):
        try:
            if self.ws:
                try:
                    self.ws.send(json.dumps({"id": 0, "method": "browser.close", "params": {}}))
                except Exception:
                    pass
                self.ws.close()
        finally:
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.output.close()
            if self.own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)
