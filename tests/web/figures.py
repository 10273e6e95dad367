"""Figures measured in headless Chromium and printed by the browser tests (benchmarks, not
timed tests): the bytes and the time before the game is playable on a first and a return
visit over an emulated phone connection, and the frames of a busy run with the processor
slowed down.
"""

import statistics
import time

from browser import Browser

# A phone's connection: 4 Mbit/s down, 1 Mbit/s up, 100 ms round trip.
PHONE_NETWORK = {"offline": False, "latency": 100, "downloadThroughput": 4e6 / 8, "uploadThroughput": 1e6 / 8}
# The most a first visit may download before the training is playable.
FIRST_VISIT_BUDGET = 3 * 1000 * 1000


def received(browser, requests=None):
    """Bytes over the wire of the finished requests (of those `requests` ids only, if given)."""
    return sum(e["params"]["encodedDataLength"] for e in browser.events if e.get("method") == "Network.loadingFinished"
               and (requests is None or e["params"]["requestId"] in requests))


def timed_visit(browser, url, scene):
    """Loads `url` over the phone connection; (bytes, seconds) until `scene` is playable: the
    bytes of every request made before then, counted once their last events have come."""
    browser.events.clear()
    start = time.time()
    browser.send("Page.navigate", {"url": url})
    browser.wait_for("typeof WebRuntime !== 'undefined' && WebRuntime.ready() && WebRuntime.shown() &&"
                     " WebRuntime.inspect('scene') === %r" % ('"%s"' % scene), timeout=120, what=scene)
    seconds = time.time() - start
    made = {e["params"]["requestId"] for e in browser.events if e.get("method") == "Network.requestWillBeSent"}
    time.sleep(1)
    browser.evaluate("1")  # the events of that second
    return received(browser, made), seconds


def download(server, profile, fail, finish_training):
    """The first visit (a new profile) to the training and a return visit to the start screen."""
    with Browser(390, 844, profile=profile, scale=3) as browser:
        browser.send("Network.enable")
        # The service worker's own fetches are not slowed by the emulation: it is bypassed, so
        # every file of a return visit comes through the browser's cache and the network.
        browser.send("Network.setBypassServiceWorker", {"bypass": True})
        browser.send("Network.emulateNetworkConditions", PHONE_NETWORK)
        first, first_time = timed_visit(browser, server.url("index.html"), "Training")
        # Everything else the game fetches comes afterwards, in the background.
        browser.wait_for("Object.values(WebRuntime.streams()).every(s => s !== 'queued' && s !== 'fetching')",
                         timeout=180, what="the streamed sounds")
        total = received(browser)
        browser.send("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                         "uploadThroughput": -1})
        finish_training(browser)
        browser.send("Network.emulateNetworkConditions", PHONE_NETWORK)
        again, again_time = timed_visit(browser, server.url("index.html"), "Marlune")
    print("measure: first visit at 4 Mbit/s, 100 ms: the training playable after %.2f MB in %.1f s"
          " (then %.1f MB of music and ambient sound in the background)" % (
              first / 1e6, first_time, (total - first) / 1e6))
    print("measure: return visit at 4 Mbit/s, 100 ms: the start screen playable after %.1f KB in %.1f s" % (
        again / 1e3, again_time))
    if first > FIRST_VISIT_BUDGET:
        fail("the first visit downloads %.2f MB before the training is playable (at most %.1f MB)" % (
            first / 1e6, FIRST_VISIT_BUDGET / 1e6))
    print("ok: the first visit is playable within %.0f MB" % (FIRST_VISIT_BUDGET / 1e6))


def frames(server, profile, seconds=10, settle=8):
    """A busy run (the autopilot playing) at 390 x 844, 3 pixels per point, the processor 4x slower."""
    with Browser(390, 844, profile=profile, scale=3) as browser:
        browser.navigate(server.url("index.html?nosw=1&autopilot=expert"))
        browser.wait_for("WebRuntime.ready() && WebRuntime.inspect('PlayerController.started') === 'true'",
                         timeout=60, what="the autopilot's run")
        browser.send("Emulation.setCPUThrottlingRate", {"rate": 4})
        time.sleep(settle)  # the canvas's pixel ratio finds its step
        browser.evaluate("WebRuntime.resetStats(false)")
        time.sleep(seconds)
        played = browser.evaluate("WebRuntime.stats()")
        browser.evaluate("WebRuntime.resetStats(true)")
        time.sleep(3)
        cost = browser.evaluate("WebRuntime.stats()")
        backing = browser.evaluate("[WebRuntime.canvas.width, WebRuntime.canvas.height]")
        browser.send("Emulation.setCPUThrottlingRate", {"rate": 1})
    print("measure: a busy run at 390x844, 3 pixels per point, the processor 4x slower, %.1f s: frames %.1f ms"
          " median, %.1f ms 95th percentile, %.1f ms longest, %d over 33 ms of %d; the canvas %dx%d (%g pixels per point)" % (
              played["seconds"], played["intervalMedian"], played["intervalP95"], played["intervalMax"],
              played["over33"], played["frames"], backing[0], backing[1], played["ratio"]))
    print("measure: its frame's cost there: logic %.2f ms, draw calls %.2f ms, the canvas finishing its drawing"
          " %.2f ms" % (cost["logicMean"], cost["drawMean"], cost["flushMean"]))
