#!/usr/bin/python3
"""The web build in real browsers. In headless Chromium: scenario scripts drawn by the canvas
backend, a canvas screenshot against the desktop renderer's, a player's session on phone-sized
pages (the start screen filling the viewport, a tap starting a run, swipes through real touch
events, frames at the display's rate and their cost, progress surviving closing the browser),
a phone held sideways, the page playing offline after a first visit, the home-screen icons, and
the figures of figures.py (download, frames). On Chromium, Firefox and WebKit: the player's path
of player.py.

Usage: run_web_tests.py SITE_DIR TESTS_DIR [--desktop GAME] [--repeat N] [--engines LIST]
                        [--no-figures]
Prints one line per check and the measured figures; exits 1 on the first failure. An engine
that is not installed or does not start is skipped with a line saying so, or fails the tests
under CI (CI=true).
"""

import argparse
import base64
import json
import os
import re
import shlex
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser as chromium  # noqa: E402
import figures  # noqa: E402
import firefox  # noqa: E402
import player  # noqa: E402
import webkit  # noqa: E402
from browser import Browser, Server  # noqa: E402

CLOCK = "2026-12-21T10:00:00"
# Scenario scripts run in the browser as they run headless: menus, a run with swipes, pausing,
# the save, and the pictures of the start screen and of a run.
SCENARIOS = [
    "scenarios/run/swipes.script",
    "scenarios/save/app_pause.script",
    "scenarios/pause/music_off_and_resume.script",
    "scenarios/menu/back_key.script",
    "../docs/screens/scripts/start.script",
    "../docs/screens/scripts/run.script",
]
# The picture compared with the desktop renderer's, and how close it must be: the mean of the
# absolute differences of the channels (0..255), and the share of pixels where some channel
# differs by more than 64 (antialiasing and the two text rasterisers differ a little).
COMPARED = ("../docs/screens/scripts/start.script", "start.png")
MAX_MEAN_DIFFERENCE = 6.0
MAX_DIFFERENT_SHARE = 0.05
# A busy run's frame cost (game logic plus the canvas's drawing, flushed), milliseconds.
FRAME_COST_TARGET_MS = 4.0


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def script_page(server, path, text):
    """The page address that runs `path` as `run_scenario` would (seed 1, the fixed clock)."""
    query = {"script": "/tests/" + path, "seed": "1", "clock": CLOCK}
    args = re.search(r"^# args: (.*)$", text, re.M)
    words = shlex.split(args.group(1)) if args else []
    i = 0
    while i < len(words):
        if words[i] in ("--clock", "--seed", "--autopilot", "--size") and i + 1 < len(words):
            query[words[i][2:]] = words[i + 1]
            i += 2
        elif words[i] == "--developer":
            query["developer"] = "1"
            i += 1
        else:
            fail("%s: the browser runs no option %s" % (path, words[i]))
    files = re.search(r"^# files: (.*)$", text, re.M)
    if files:
        query["files"] = ",".join(files.group(1).split())
    return server.url("index.html?" + "&".join("%s=%s" % (k, v) for k, v in query.items()))


def run_script(browser, server, tests, path):
    text = open(os.path.join(tests, path)).read()
    want = int((re.search(r"^# expect-status: (\d+)", text, re.M) or [0, 0])[1])
    browser.navigate(script_page(server, path, text))
    result = browser.wait_for("WebRuntime.result()", timeout=300, what=path)
    if result["status"] != want:
        fail("%s: status %d, expected %d\n%s" % (path, result["status"], want,
                                                  "\n".join(result["output"] + result["errors"])))
    return result


COMPARE_JS = """(async function (a, b) {
  const load = async function (url) {
    const img = new Image(); img.src = url; await img.decode();
    const c = document.createElement('canvas'); c.width = img.width; c.height = img.height;
    const x = c.getContext('2d'); x.drawImage(img, 0, 0); return x.getImageData(0, 0, c.width, c.height);
  };
  const p = await load(a), q = await load(b);
  if (p.width !== q.width || p.height !== q.height) return {size: [p.width, p.height, q.width, q.height]};
  let sum = 0, different = 0;
  for (let i = 0; i < p.data.length; i += 4) {
    let most = 0;
    for (let c = 0; c < 3; c++) { const d = Math.abs(p.data[i + c] - q.data[i + c]); sum += d; most = Math.max(most, d); }
    if (most > 64) different++;
  }
  const n = p.data.length / 4;
  return {mean: sum / (3 * n), share: different / n};
})(%s, %s)"""


def check_scenarios(server, tests, desktop):
    with Browser(540, 960) as browser:
        for path in SCENARIOS:
            start = time.time()
            run_script(browser, server, tests, path)
            print("ok: %s in the browser (%.1f s)" % (path, time.time() - start))
        if not desktop:
            print("skipped: the canvas against the desktop renderer (no desktop game given)")
            return
        script, picture = COMPARED
        result = run_script(browser, server, tests, script)
        web = browser.evaluate("WebRuntime.kept[%s]" % json.dumps(picture))
        if not web:
            fail("%s took no picture %s" % (script, picture))
        with tempfile.TemporaryDirectory() as out:
            data = tempfile.mkdtemp(dir=out)
            text = open(os.path.join(tests, script)).read()
            files = re.search(r"^# files: (.*)$", text, re.M)
            for name in (files.group(1).split() if files else []):
                open(os.path.join(data, name), "w").close()
            subprocess.run([desktop, "--headless", "--data-dir", data, "--seed", "1", "--clock", CLOCK,
                            "--script", os.path.abspath(os.path.join(tests, script))],
                           cwd=out, check=True, stdout=subprocess.DEVNULL)
            png = open(os.path.join(out, picture), "rb").read()
        url = "data:image/png;base64," + base64.b64encode(png).decode()
        measure = browser.evaluate(COMPARE_JS % (json.dumps(web), json.dumps(url)))
        if "size" in measure:
            fail("the pictures differ in size: %s" % measure["size"])
        print("measure: canvas vs desktop %s: mean channel difference %.2f / 255, %.2f %% of pixels differ by more"
              " than 64" % (picture, measure["mean"], 100 * measure["share"]))
        if measure["mean"] > MAX_MEAN_DIFFERENCE or measure["share"] > MAX_DIFFERENT_SHARE:
            fail("the canvas's %s is not close to the desktop renderer's" % picture)
        print("ok: the canvas matches the desktop renderer")


def inspect(browser, path):
    value = browser.evaluate("WebRuntime.inspect(%s)" % json.dumps(path))
    if value.startswith("error: "):
        fail("%s: %s" % (path, value))
    return value


def wait_value(browser, path, want, timeout=20):
    deadline = time.time() + timeout
    while True:
        value = browser.evaluate("WebRuntime.ready() ? WebRuntime.inspect(%s) : ''" % json.dumps(path))
        if value == want:
            return
        if time.time() > deadline:
            fail("%s is %r, expected %r" % (path, value, want))
        time.sleep(0.05)


def check_fills(browser, width, height, scale):
    """The canvas fills the viewport, its backing store at the page's pixel ratio: the device's,
    at most 2, perhaps lowered (not below 1) when frames came late."""
    got = browser.evaluate("(function () { const r = WebRuntime.canvas.getBoundingClientRect();"
                           " return [r.left, r.top, r.width, r.height, WebRuntime.canvas.width,"
                           " WebRuntime.canvas.height, innerWidth, innerHeight, scrollX, scrollY,"
                           " WebRuntime.ratio()]; })()")
    ratio = got.pop()
    want = [0, 0, width, height, round(width * ratio), round(height * ratio), width, height, 0, 0]
    if [round(v) for v in got] != want or not 1 <= ratio <= min(scale, 2) or (scale <= 1 and ratio != 1):
        fail("the canvas does not fill a %d x %d viewport at %g pixels per point (ratio %g): %s" % (
            width, height, scale, ratio, got))


def wait_flushed(browser):
    browser.wait_for("(function () { const s = WebRuntime.storage(); return !s.busy && s.flushes > 0 && !s.error; })()",
                     timeout=30, what="the save to be stored")


def check_session(server, width, height, scale, measure):
    """A player's session on a phone-sized page, closed and reopened on the same profile."""
    profile = tempfile.mkdtemp(prefix="marlune-profile-")
    try:
        with Browser(width, height, profile=profile, scale=scale) as browser:
            browser.navigate(server.url("index.html?nosw=1"))
            wait_value(browser, "scene", '"Training"')
            check_fills(browser, width, height, scale)
            print("ok: %dx%d: a first visit opens the training, filling the viewport" % (width, height))
            # The training is passed by a script page on the same storage.
            browser.navigate(server.url("index.html?script=/tests/web/finish_training.script&storage=browser"))
            result = browser.wait_for("WebRuntime.result()", timeout=120, what="the training to be passed")
            if result["status"] != 0:
                fail("finish_training.script: status %d\n%s" % (result["status"], "\n".join(result["errors"])))
            wait_flushed(browser)
        # Closed and opened again: the saved game goes to the start screen.
        with Browser(width, height, profile=profile, scale=scale) as browser:
            browser.navigate(server.url("index.html?nosw=1"))
            wait_value(browser, "scene", '"Marlune"')
            wait_value(browser, "PlayerController.started", "false")
            # The totals the training's script left are the saved game's, not a fresh one's.
            wait_value(browser, "DontDestroy.totalCoin", "1234", timeout=5)
            wait_value(browser, "DontDestroy.highScore", "321", timeout=5)
            time.sleep(1.5)  # the start screen's entrance
            check_fills(browser, width, height, scale)
            if measure:
                open(measure, "wb").write(browser.screenshot())
            print("ok: %dx%d: reopened, the start screen fills the viewport" % (width, height))
            # The back key opens the quit question, the browser's back gesture closes it.
            browser.key("Escape", "Escape")
            wait_value(browser, "Panels.exitPanel.active", "true", timeout=5)
            browser.evaluate("history.back()")
            wait_value(browser, "Panels.exitPanel.active", "false", timeout=5)
            print("ok: %dx%d: Escape and the back gesture are the back key" % (width, height))
            browser.tap(width / 2, height / 2)
            wait_value(browser, "PlayerController.started", "true")
            print("ok: %dx%d: a tap starts a run" % (width, height))
            browser.wait_for("WebRuntime.audioState() === 'running' && WebRuntime.voiceCount() > 0", timeout=5,
                             what="sound after the first touch")
            print("ok: %dx%d: the sound plays after the first touch (%d voices)" % (
                width, height, browser.evaluate("WebRuntime.voiceCount()")))
            wait_value(browser, "Commands.leftRight", "true", timeout=10)
            lane = inspect(browser, "Commands.currentRoute")
            browser.swipe(width / 2, height / 2, width * 0.3, 0)
            wait_value(browser, "Commands.currentRoute", str(int(lane) + 1), timeout=5)
            browser.swipe(width / 2, height / 2, -width * 0.3, 0)
            wait_value(browser, "Commands.currentRoute", lane, timeout=5)
            print("ok: %dx%d: swipes change lanes" % (width, height))
            # The frame rate as played, then the cost with the canvas's drawing forced to finish
            # in each frame (which itself may make frames late).
            browser.evaluate("WebRuntime.resetStats(false)")
            time.sleep(2)
            played = browser.evaluate("WebRuntime.stats()")
            rate = 1000 / played["intervalMedian"]
            browser.evaluate("WebRuntime.resetStats(true)")
            time.sleep(2)
            stats = browser.evaluate("WebRuntime.stats()")
            print("measure: %dx%d at %g: frames %.1f a second; a frame costs %.2f ms: logic %.2f ms, draw calls"
                  " %.2f ms (95th percentile %.2f ms), the canvas finishing its drawing %.2f ms" % (
                      width, height, scale, rate, stats["costMean"], stats["logicMean"], stats["drawMean"],
                      stats["drawP95"], stats["flushMean"]))
            # One game frame on each of the display's frames (a machine too busy to draw at 60 Hz
            # slows both alike).
            share = played["frames"] / max(1, played["displayFrames"])
            print("measure: %dx%d: %d game frames on %d display frames" % (
                width, height, played["frames"], played["displayFrames"]))
            if share < 0.9 or rate > 65:
                fail("the run plays %d frames on %d of the display's, at %.1f a second" % (
                    played["frames"], played["displayFrames"], rate))
            before = {p: inspect(browser, p) for p in ("DontDestroy.totalCoin", "DontDestroy.highScore",
                                                        "DontDestroy.firstLaunch")}
            # Another tab in front: the game pauses and saves; the page stores it.
            flushes = browser.evaluate("WebRuntime.storage().flushes")
            tab = browser.send("Target.createTarget", {"url": "about:blank"})
            browser.wait_for("document.hidden && WebRuntime.storage().flushes > %d && !WebRuntime.storage().busy"
                             % flushes, timeout=30, what="the save when the page is hidden")
            print("ok: %dx%d: hidden, the game saved and the page stored it" % (width, height))
            # Stored in IndexedDB alone (no copy kept in localStorage): killed a second later,
            # the browser has it when it starts again.
            if browser.evaluate("WebRuntime.storage().journal"):
                fail("a stored save is still kept in localStorage")
            time.sleep(1)
            browser.process.kill()
            browser.process.wait()
        with Browser(width, height, profile=profile, scale=scale) as browser:
            browser.navigate(server.url("index.html?nosw=1"))
            wait_value(browser, "scene", '"Marlune"')
            for path, value in before.items():
                wait_value(browser, path, value, timeout=5)
            print("ok: %dx%d: progress survives the browser killed a second after the save (%s)" % (
                width, height, ", ".join("%s %s" % (p.split(".")[1], v) for p, v in before.items())))
    finally:
        subprocess.run(["rm", "-rf", profile])


TRANSFER_PLAY = """frames 2
wait 3
set DontDestroy.totalCoin 2345
set DontDestroy.totalGold 67
set DontDestroy.highScore 890
app quit
"""
TRANSFER_CHECK = """frames 2
wait 3
expect DontDestroy.totalCoin == 1234
expect DontDestroy.highScore == 321
"""


def ui_point(width, height, x, y, anchor):
    """Where a point of the interface lies on the page: (x, y) in reference pixels (1080 x 1920,
    y upward) from the centre of the screen or from its top-right corner."""
    s = min(width / 1080.0, height / 1920.0)
    if anchor == "top-right":
        return width + x * s, -y * s
    return width / 2 + x * s, height / 2 - y * s


def check_transfer(server, desktop, width=360, height=800, scale=2):
    """A progress code carried each way between the desktop program and the browser, through the
    Move progress panel's buttons and the page's paste field."""
    if not desktop:
        print("skipped: the progress code between the browser and the desktop (no desktop game given)")
        return
    work = tempfile.mkdtemp(prefix="marlune-transfer-")
    profile = os.path.join(work, "profile")
    try:
        run = lambda *args, **kw: subprocess.run([desktop, "--headless", "--seed", "1", "--clock", CLOCK] +
                                                 list(args), cwd=work, stdout=subprocess.DEVNULL, **kw)
        # The desktop's progress and its code.
        os.mkdir(os.path.join(work, "desktop"))
        open(os.path.join(work, "desktop", "ML.dat"), "w").close()
        open(os.path.join(work, "play.script"), "w").write(TRANSFER_PLAY)
        run("--data-dir", "desktop", "--script", "play.script", check=True)
        run("--data-dir", "desktop", "--export-save", "desktop.txt", check=True)
        desktop_code = open(os.path.join(work, "desktop.txt")).read().strip()
        with Browser(width, height, profile=profile, scale=scale) as browser:
            finish_training(browser, server)  # a fresh profile, past the first visit's training
            browser.navigate(server.url("index.html?nosw=1"))
            wait_value(browser, "scene", '"Marlune"')
            wait_value(browser, "DontDestroy.totalCoin", "1234", timeout=10)
            time.sleep(4)  # the start screen's entrance and its bars

            def tap(x, y, anchor="centre"):
                browser.tap(*ui_point(width, height, x, y, anchor))
                time.sleep(0.4)

            # Export in the browser: settings, Move progress, Export, Copy code, Save file.
            tap(-100, -250, "top-right")
            wait_value(browser, "Settings.settings", "true", timeout=5)
            tap(-100, -820, "top-right")
            wait_value(browser, "Panels.moveProgressPanel.active", "true", timeout=5)
            tap(0, 90)
            wait_value(browser, "MoveProgress.page", "1", timeout=5)
            tap(-220, -205)
            browser_code = browser.evaluate("WebExchange.copied()")
            if not browser_code or not browser_code.startswith("MARLUNE1-"):
                fail("Copy code put no code on the clipboard: %r" % browser_code)
            if json.loads(inspect(browser, "MoveProgress.code")) != browser_code:
                fail("the code copied is not the one the Export page shows")
            tap(220, -205)
            kept = browser.evaluate("WebExchange.kept()")
            if not kept or kept["name"] != "marlune-progress.txt" or kept["text"].strip() != browser_code:
                fail("Save file downloaded no file of the code: %r" % kept)
            # On the desktop: the browser's code imports into an empty data directory.
            open(os.path.join(work, "browser.txt"), "w").write(kept["text"])
            os.mkdir(os.path.join(work, "fresh"))
            imported = subprocess.run([desktop, "--data-dir", "fresh", "--import-save", "browser.txt"], cwd=work,
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if imported.returncode != 0:
                fail("the desktop refuses the browser's code: %s" % imported.stdout)
            open(os.path.join(work, "check.script"), "w").write(TRANSFER_CHECK)
            if run("--data-dir", "fresh", "--script", "check.script").returncode != 0:
                fail("the desktop does not hold the browser's progress after importing its code")
            print("ok: a code exported in the browser (Copy code, Save file) imports on the desktop")
            # Import in the browser: Back, Import, Paste code, the code typed into the page's
            # field, Use this code, then Replace.
            tap(0, -665)
            wait_value(browser, "MoveProgress.page", "0", timeout=5)
            tap(0, -280)
            wait_value(browser, "MoveProgress.page", "2", timeout=5)
            tap(0, 50)
            browser.wait_for("document.activeElement && document.activeElement.id === 'exchange-code'", timeout=5,
                             what="the paste field")
            browser.send("Input.insertText", {"text": desktop_code})
            box = browser.evaluate("(function () { const r = document.getElementById('exchange-use')"
                                   ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()")
            browser.tap(box[0], box[1])
            wait_value(browser, "MoveProgress.page", "3", timeout=5)
            summary = json.loads(inspect(browser, "MoveProgress.summaryText.text"))
            if "Coins: 2345" not in summary or "Best score: 890" not in summary:
                fail("the code's summary does not show the desktop's progress: %r" % summary)
            tap(220, -440)
            wait_value(browser, "DontDestroy.totalCoin", "2345", timeout=10)
            wait_value(browser, "DontDestroy.highScore", "890", timeout=5)
            wait_value(browser, "Panels.moveProgressPanel.active", "false", timeout=5)
            wait_flushed(browser)
        # A browser opened again holds the desktop's progress.
        with Browser(width, height, profile=profile, scale=scale) as browser:
            browser.navigate(server.url("index.html?nosw=1"))
            wait_value(browser, "scene", '"Marlune"')
            wait_value(browser, "DontDestroy.totalCoin", "2345", timeout=10)
            wait_value(browser, "DontDestroy.totalGold", "67", timeout=5)
            wait_value(browser, "DontDestroy.highScore", "890", timeout=5)
        print("ok: a code exported on the desktop imports in the browser (Paste code, the page's field, Replace)"
              " and is there after reopening it")
    finally:
        subprocess.run(["rm", "-rf", work])


def check_offline(site):
    """After a first visit the page starts with the server gone (its service worker's cache)."""
    server = Server(site, {})
    try:
        with Browser(390, 844) as browser:
            browser.navigate(server.url("index.html"))
            browser.wait_for("WebRuntime.ready()", what="the first visit")
            browser.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", what="the service worker")
            cached = ("caches.keys().then(n => Promise.all(n.map(k => caches.open(k).then(c => c.keys()))))"
                      ".then(l => [].concat(...l).map(r => new URL(r.url).pathname.slice(1)))")
            browser.wait_for(cached + ".then(u => u.includes('marlune.data'))", what="the game's files in the cache")
            # The sounds that came after the first screen are kept too.
            streams = browser.wait_for("(function () { const s = WebRuntime.streams(); return Object.keys(s).length > 0 &&"
                                       " Object.values(s).every(v => v === 'fetched' || v === 'ready') &&"
                                       " Object.keys(s); })()", timeout=120, what="the streamed sounds")
            browser.wait_for(cached + ".then(u => %s.every(s => u.includes(s)))" % json.dumps(streams), timeout=30,
                             what="the streamed sounds in the cache")
            server.close()
            server = None
            browser.send("Page.reload")
            browser.wait_for("document.readyState === 'complete' && typeof WebRuntime !== 'undefined'"
                             " && WebRuntime.ready() && WebRuntime.inspect('scene') === '\"Training\"'",
                             what="the game to start offline")
            browser.wait_for("Object.values(WebRuntime.streams()).every(v => v === 'fetched' || v === 'ready')",
                             timeout=60, what="the streamed sounds offline")
            print("ok: the page plays offline after the first visit, its %d streamed sounds too" % len(streams))
    finally:
        if server:
            server.close()


def finish_training(browser, server):
    """Passes the training on the browser's storage (a script page), as a player would have."""
    browser.navigate(server.url("index.html?script=/tests/web/finish_training.script&storage=browser"))
    result = browser.wait_for("WebRuntime.result()", timeout=120, what="the training to be passed")
    if result["status"] != 0:
        fail("finish_training.script: status %d\n%s" % (result["status"], "\n".join(result["errors"])))
    wait_flushed(browser)


def check_sideways(server):
    """A phone turned sideways sees the turn screen and the game waits; upright, it goes on."""
    with Browser(390, 844, scale=3) as browser:
        browser.navigate(server.url("index.html?nosw=1"))
        wait_value(browser, "scene", '"Training"')
        turned = "!document.getElementById('turn').hidden"
        if browser.evaluate(turned) or browser.evaluate("WebRuntime.away()"):
            fail("the turn screen shows on an upright phone")
        browser.send("Emulation.setDeviceMetricsOverride", {"width": 844, "height": 390, "deviceScaleFactor": 3,
                                                            "mobile": True, "screenOrientation": {
                                                                "type": "landscapePrimary", "angle": 90}})
        browser.wait_for(turned + " && WebRuntime.away()", timeout=5, what="the turn screen on a sideways phone")
        shown = browser.evaluate("(function () { const r = document.getElementById('turn').getBoundingClientRect();"
                                 " return [r.width, r.height, document.getElementById('turn').innerText]; })()")
        if shown[0] != 844 or shown[1] != 390 or "Turn your phone" not in shown[2]:
            fail("the turn screen does not fill a sideways phone: %s" % shown)
        browser.send("Emulation.setDeviceMetricsOverride", {"width": 390, "height": 844, "deviceScaleFactor": 3,
                                                            "mobile": True, "screenOrientation": {
                                                                "type": "portraitPrimary", "angle": 0}})
        browser.wait_for("!(%s) && !WebRuntime.away()" % turned, timeout=5, what="the game upright again")
        # A desktop window in landscape plays in its column.
        browser.send("Emulation.setTouchEmulationEnabled", {"enabled": False})
        browser.send("Emulation.setEmitTouchEventsForMouse", {"enabled": False})
        browser.send("Emulation.setDeviceMetricsOverride", {"width": 1280, "height": 720, "deviceScaleFactor": 1,
                                                            "mobile": False})
        time.sleep(0.3)
        if browser.evaluate(turned) or browser.evaluate("WebRuntime.away()"):
            fail("a landscape desktop window shows the turn screen")
        width = browser.evaluate("WebRuntime.canvas.getBoundingClientRect().width")
        if round(width) != 540:
            fail("a 1280x720 desktop window's column is %s wide, not 540" % width)
    print("ok: a phone held sideways sees the turn screen and the game waits; upright it plays; a landscape"
          " desktop window plays in its column")


ENGINES = {
    "chromium": (chromium.Browser, lambda: None if chromium.CHROMIUM else "chromium"),
    "firefox": (firefox.Firefox, lambda: None if firefox.FIREFOX and firefox.PULSEAUDIO else
                "firefox-esr or pulseaudio"),
    "webkit": (webkit.WebKit, lambda: None if webkit.DRIVER and webkit.MINIBROWSER and webkit.XVFB and
               firefox.PULSEAUDIO else "WebKitWebDriver, its MiniBrowser, Xvfb or pulseaudio"),
}


def cannot_run(name, why):
    if os.environ.get("CI") == "true":
        fail("%s: %s (under CI every engine must run)" % (name, why))
    print("skipped: the player's path on %s: %s" % (name, why))


def check_player(name, server):
    """The player's path of player.py on one engine, one profile throughout."""
    engine, missing = ENGINES[name]
    if missing():
        return cannot_run(name, "not installed (%s missing; scripts/setup installs it)" % missing())
    profile = tempfile.mkdtemp(prefix="marlune-%s-" % name)
    helpers = []
    try:
        options = {"profile": profile}
        try:
            if name != "chromium":
                options["sound"] = firefox.SoundServer()
                helpers.append(options["sound"])
            if name == "webkit":
                options["display"] = webkit.Display()
                helpers.append(options["display"])
        except RuntimeError as e:
            return cannot_run(name, str(e))
        state = {}
        start = time.time()
        report = lambda text: print("ok: %s: %s" % (name, text))  # noqa: E731
        try:
            try:
                browser = engine(player.WIDTH, player.HEIGHT, **options)
            except RuntimeError as e:
                return cannot_run(name, str(e))
            with browser:
                for check in player.CHECKS:
                    check(browser, server, state, report)
            if engine.keeps_storage:
                with engine(player.WIDTH, player.HEIGHT, **options) as browser:
                    player.restart_keeps_save(browser, server, state, report)
            else:
                print("skipped: %s: a restart of the browser (it keeps no storage on disk in automation mode)"
                      % name)
        except (player.Failure, AssertionError, RuntimeError) as e:
            fail("%s: %s" % (name, e))
        print("ok: %s: the player's path in %.1f s" % (name, time.time() - start))
    finally:
        for h in reversed(helpers):
            h.close()
        subprocess.run(["rm", "-rf", profile])


def check_figures(server):
    profile = tempfile.mkdtemp(prefix="marlune-figures-")
    try:
        figures.download(server, profile, fail, lambda browser: finish_training(browser, server))
        figures.frames(server, profile)
    finally:
        subprocess.run(["rm", "-rf", profile])


def check_icons(site):
    """The manifest's PNG icons and the page's touch icon are opaque PNG files of their sizes."""
    manifest = json.load(open(os.path.join(site, "manifest.webmanifest")))
    wanted = [(i["src"], i["sizes"]) for i in manifest["icons"] if i.get("type") == "image/png"]
    page = open(os.path.join(site, "index.html")).read()
    touch = re.search(r'<link rel="apple-touch-icon" href="([^"]+)"', page)
    if not touch or not touch.group(1).endswith(".png"):
        fail("the page names no PNG touch icon (phones' home screens draw no SVG)")
    sizes = {s for _, s in wanted}
    for needed in ("192x192", "512x512"):
        if needed not in sizes:
            fail("the manifest has no %s PNG icon" % needed)
    for src, declared in wanted + [(touch.group(1), None)]:
        path = os.path.join(site, src)
        if not os.path.exists(path):
            fail("icon %s is not in the page" % src)
        head = open(path, "rb").read(29)
        if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
            fail("icon %s is not a PNG file" % src)
        width, height, depth, colour = struct.unpack(">IIBB", head[16:26])
        if declared and "%dx%d" % (width, height) != declared:
            fail("icon %s is %dx%d, the manifest says %s" % (src, width, height, declared))
        if colour != 2:
            fail("icon %s is not opaque RGB (colour type %d)" % (src, colour))
    print("ok: the home-screen icons are PNG files of %s" % ", ".join(sorted(sizes)))


def main():
    # Ended from outside (a time limit, a kill): the browsers, displays and sound servers
    # started are ended too, by the `finally` blocks that a SystemExit runs.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("tests")
    parser.add_argument("--desktop", help="the desktop game, for the screenshot comparison")
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--picture", help="where to keep a screenshot of the start screen")
    parser.add_argument("--engines", default="chromium,firefox,webkit",
                        help="the engines of the player's path, comma-separated")
    parser.add_argument("--no-figures", action="store_true", help="leave out the download and frame figures")
    args = parser.parse_args()
    engines = [e for e in args.engines.split(",") if e]
    for e in engines:
        if e not in ENGINES:
            fail("no engine %s (there are %s)" % (e, ", ".join(ENGINES)))
    if not os.path.exists(os.path.join(args.site, "marlune.wasm")):
        fail("no web build in " + args.site)
    check_icons(args.site)
    root = os.path.dirname(os.path.abspath(args.tests))
    server = Server(args.site, {"/tests/": args.tests, "/docs/": os.path.join(root, "docs")})
    try:
        for i in range(args.repeat):
            start = time.time()
            check_scenarios(server, args.tests, args.desktop)
            check_session(server, 390, 844, 1, args.picture)
            check_session(server, 360, 800, 2, None)
            check_transfer(server, args.desktop)
            check_sideways(server)
            check_offline(args.site)
            for engine in engines:
                check_player(engine, server)
            if not args.no_figures and i == 0:
                check_figures(server)
            print("web tests passed in %.1f s%s" % (time.time() - start,
                                                      " (round %d)" % (i + 1) if args.repeat > 1 else ""))
    finally:
        server.close()


if __name__ == "__main__":
    main()
