"""A phone player's path on one browser engine: the first visit's training takes a touch and
starts the sound, the training passed, a gift taken and the page reloaded at once keeps it, a
browser restart keeps the save (where the engine keeps storage), a tap starts a run, a drag
changes lane, and nothing is written to the console.

Each check is a function of (browser, server, state, report): `state` carries what one check
leaves to the next (a dict), `report` prints a passed check. run_web_tests.py runs them in order
on every engine, one browser and profile for all; a new check is one more function in CHECKS.
"""

import json
import time

# The game's screen in these checks is the scripts' 540 x 960, so that taps hit the same
# buttons as the scenario scripts' (which count y upward from the bottom).
WIDTH, HEIGHT = 540, 960


def css(x, y):
    return x, HEIGHT - 1 - y


class Failure(Exception):
    pass


def inspect(browser, path):
    value = browser.evaluate("WebRuntime.inspect(%s)" % json.dumps(path))
    if value.startswith("error: "):
        raise Failure("%s: %s" % (path, value))
    return value


def wait_value(browser, path, want, timeout=20):
    deadline = time.time() + timeout
    while True:
        value = browser.evaluate("typeof WebRuntime !== 'undefined' && WebRuntime.ready() ?"
                                 " WebRuntime.inspect(%s) : ''" % json.dumps(path))
        if value == want:
            return
        if time.time() > deadline:
            raise Failure("%s is %r, expected %r" % (path, value, want))
        time.sleep(0.05)


def wait_stored(browser):
    browser.wait_for("(function () { const s = WebRuntime.storage(); return !s.busy && s.flushes > 0 && !s.error; })()",
                     timeout=30, what="the save to be stored")


def clean_console(browser, where):
    """No warning or error on the page's console, from the game or the page."""
    lines = browser.evaluate("typeof WebRuntime === 'undefined' ? [] : WebRuntime.warnings()")
    lines += ["%s: %s" % (level, text) for level, text in browser.console() if level in ("warn", "warning", "error")]
    if lines:
        raise Failure("%s: the console is not clean:\n  %s" % (where, "\n  ".join(lines)))


def first_touch_starts_sound(browser, server, state, report):
    browser.navigate(server.url("index.html?nosw=1"))
    wait_value(browser, "scene", '"Training"', timeout=60)
    if browser.evaluate("WebRuntime.audioState()") == "running":
        raise Failure("the sound runs before any touch")
    browser.tap(WIDTH / 2, HEIGHT * 0.6)
    browser.wait_for("WebRuntime.audioState() === 'running' && WebRuntime.playingCount() > 0", timeout=15,
                     what="sound after one touch in the training")
    clean_console(browser, "the training")
    report("one touch in the first visit's training starts the sound (%d voices playing)" %
           browser.evaluate("WebRuntime.playingCount()"))


def pass_training(browser, server, state, report):
    # The training is passed by a script page on the same storage; its totals are the save's.
    browser.navigate(server.url("index.html?script=/tests/web/finish_training.script&storage=browser"))
    result = browser.wait_for("WebRuntime.result()", timeout=120, what="the training to be passed")
    if result["status"] != 0:
        raise Failure("finish_training.script: status %d\n%s" % (result["status"], "\n".join(result["errors"])))
    wait_stored(browser)
    sync = browser.evaluate("WebRuntime.storage().lastSyncMs")
    browser.navigate(server.url("index.html?nosw=1"))
    wait_value(browser, "scene", '"Marlune"', timeout=60)
    wait_value(browser, "DontDestroy.totalCoin", "1234", timeout=5)
    report("the training passed (its save stored in IndexedDB in %.0f ms), the start screen has the saved totals"
           % sync)


def gift_survives_reload(browser, server, state, report):
    wait_value(browser, "scene", '"Marlune"')
    time.sleep(1.5)  # the start screen's entrance
    gold = int(inspect(browser, "DontDestroy.totalGold"))
    browser.tap(*css(430, 125))  # the shop
    wait_value(browser, "Panels.shopPanel.active", "true", timeout=5)
    time.sleep(1)  # the panel opening
    browser.tap(*css(350, 732))  # its gifts
    time.sleep(1)
    browser.tap(*css(417, 473))  # free gold, for a video
    wait_value(browser, "DontDestroy.totalGold", str(gold + 2), timeout=20)
    browser.reload()  # at once: no tab switch, no wait for the storage
    wait_value(browser, "scene", '"Marlune"', timeout=60)
    wait_value(browser, "DontDestroy.totalGold", str(gold + 2), timeout=5)
    clean_console(browser, "the reloaded start screen")
    state["gold"] = gold + 2
    report("a gift of 2 gold, then an immediate reload, keeps the gift (%d gold)" % (gold + 2))


def run_and_lanes(browser, server, state, report):
    wait_value(browser, "scene", '"Marlune"')
    time.sleep(1.5)
    browser.tap(WIDTH / 2, HEIGHT / 2)
    wait_value(browser, "PlayerController.started", "true", timeout=10)
    wait_value(browser, "Commands.leftRight", "true", timeout=10)
    lane = inspect(browser, "Commands.currentRoute")
    browser.swipe(WIDTH / 2, HEIGHT / 2, WIDTH * 0.3, 0)
    wait_value(browser, "Commands.currentRoute", str(int(lane) + 1), timeout=5)
    time.sleep(0.5)  # the boat on its new lane
    browser.swipe(WIDTH / 2, HEIGHT / 2, -WIDTH * 0.3, 0)
    wait_value(browser, "Commands.currentRoute", lane, timeout=5)
    clean_console(browser, "the run")
    report("a tap starts a run, drags change lanes")


CHECKS = [first_touch_starts_sound, pass_training, gift_survives_reload, run_and_lanes]


def restart_keeps_save(browser, server, state, report):
    """Run after CHECKS on a browser reopened on their profile."""
    browser.navigate(server.url("index.html?nosw=1"))
    wait_value(browser, "scene", '"Marlune"', timeout=60)
    wait_value(browser, "DontDestroy.totalGold", str(state["gold"]), timeout=5)
    clean_console(browser, "the restarted browser")
    report("the save survives a restart of the browser")
