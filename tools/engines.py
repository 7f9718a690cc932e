# SPDX-License-Identifier: MIT
# One small driver per browser engine for the browser edition's tests, screenshots and benchmark,
# each offering the same few operations: open the page at a device pixel ratio, click a point of
# the client area with a mouse or a finger (and in Chromium and WebKitGTK drag from one point to
# another), press keys, take a picture of the client area, run a script, and tell what the page
# reported as errors and what it asked the network for. Chromium is driven through its driver and
# the DevTools protocol, Firefox ESR through its built-in WebDriver BiDi (Debian has no
# geckodriver) with a small client of our own, WebKitGTK through its WebDriver; all three come
# from Debian, and none is allowed to reach beyond the machine.
import asyncio
import base64
import inspect
import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import time

import waiting

WIDTH, HEIGHT = 548, 414  # the client area, in CSS pixels

# Whether the page has made its board (the named grid over it), which it does in a task after its
# first frame: a script for engine.script.
BOARD_MADE = "return document.querySelector('[role=grid][aria-label]') !== null"


class EngineError(Exception):
    pass


def timed_out(what):
    raise EngineError("timed out waiting for " + what)


def wait_for(what, check, seconds=30):
    """Returns check()'s first true value, or fails with `what` after `seconds`."""
    return waiting.wait_for(what, check, seconds, timed_out)


class Chromium:
    """Headless Chromium through chromedriver; input, pictures and the logs through DevTools."""

    name = "chromium"
    # Chromium's log holds every error the page's console shows, policy refusals included, and
    # every request, the page's own first.
    checks = "console errors and policy refusals from the browser's log; every request"

    def __init__(self, chromium, chromedriver, languages=None):
        """`languages`: the browser's preferred languages, as its settings list them ("fr-FR,fr"),
        instead of its own."""
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        options.add_argument("--headless=new")
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
        # Chromium's own traffic (component updates, sign-in, the Google services it looks up) is
        # turned off, and whatever is left goes to a proxy at a closed loopback port.
        for switch in ("--disable-background-networking", "--disable-component-update",
                       "--disable-sync", "--no-pings", "--proxy-server=127.0.0.1:9"):
            options.add_argument(switch)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        if languages:
            options.add_argument("--lang=" + languages.split(",")[0])
            options.add_experimental_option("prefs", {"intl.accept_languages": languages})
        # Selenium is given the browser and its driver, so it never looks for (or fetches) its own.
        self.browser = webdriver.Chrome(service=Service(chromedriver), options=options)
        self.cdp = self.browser.execute_cdp_cmd
        self.log = []
        self.reading = False  # whether the accessibility tree is being kept

    def open(self, url, ratio, touch, size=(WIDTH, HEIGHT), mobile=False, offline=True):
        """Opens `url` in a viewport of `size` CSS pixels at `ratio`, as a phone or tablet's browser
        if `mobile`, with the network off if `offline`."""
        self.cdp("Network.enable", {})
        self.cdp("Network.emulateNetworkConditions",
                 {"offline": offline, "latency": 0, "downloadThroughput": -1,
                  "uploadThroughput": -1})
        self.ratio, self.mobile = float(ratio), mobile
        self.resize(*size)
        if touch:
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})
        self.browser.get(url)

    def resize(self, width, height):
        """Gives the viewport a new size, as a turn of a phone does."""
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": self.ratio,
            "mobile": self.mobile})

    def script(self, body, *args):
        return self.browser.execute_script(body, *args)

    def click(self, x, y, touch, second=None):
        if not touch:
            for event in ("mousePressed", "mouseReleased"):
                self.cdp("Input.dispatchMouseEvent",
                         {"type": event, "x": x, "y": y, "button": "left", "clickCount": 1})
            return
        fingers = [(x, y)]
        self._touch("touchStart", fingers)
        if second:
            fingers.append(second)
            self._touch("touchStart", fingers)
        self._touch("touchEnd", [])

    def drag(self, start, end, touch):
        """Presses at `start`, moves to `end` in a few steps and lifts there, with the mouse's
        left button or a finger."""
        steps = [(start[0] + (end[0] - start[0]) * i / 4, start[1] + (end[1] - start[1]) * i / 4)
                 for i in range(1, 5)]
        if touch:
            self._touch("touchStart", [start])
            for point in steps:
                self._touch("touchMove", [point])
            self._touch("touchEnd", [])
            return
        self.cdp("Input.dispatchMouseEvent", {"type": "mousePressed", "x": start[0], "y": start[1],
                                              "button": "left", "clickCount": 1})
        for x, y in steps:
            self.cdp("Input.dispatchMouseEvent",
                     {"type": "mouseMoved", "x": x, "y": y, "button": "left", "buttons": 1})
        self.cdp("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": end[0], "y": end[1],
                                              "button": "left", "clickCount": 1})

    def _touch(self, kind, fingers):
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
            {"x": x, "y": y, "id": finger} for finger, (x, y) in enumerate(fingers)]})

    def keys(self, names):
        for key in names:
            code = {"ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40,
                    "Enter": 13, " ": 32}[key]
            text = {"Enter": "\r", " ": " "}.get(key, "")
            self.cdp("Input.dispatchKeyEvent", {"type": "keyDown" if text else "rawKeyDown",
                                                "key": key, "windowsVirtualKeyCode": code,
                                                "text": text})
            self.cdp("Input.dispatchKeyEvent",
                     {"type": "keyUp", "key": key, "windowsVirtualKeyCode": code})

    def shown(self):
        """Returns once what the page has drawn is what a screenshot shows: at once here."""

    # The roles of the accessibility tree's landmarks.
    LANDMARKS = {"main", "navigation", "region", "banner", "contentinfo", "complementary",
                 "form", "search"}

    def accessibility(self):
        """What the page's accessibility tree holds for a screen reader: the name of its one grid,
        the number of cells in each of its rows, the landmarks that the grid, the turn label (role
        image) and the live region (role status) lie in, the cells' names, the name of the focused
        node and the text of the live region."""
        if not self.reading:
            self.cdp("Accessibility.enable", {})
            self.reading = True
        nodes = self.cdp("Accessibility.getFullAXTree", {})["nodes"]
        by_id = {node["nodeId"]: node for node in nodes}

        def role(node):
            return node.get("role", {}).get("value")

        def name(node):
            return node.get("name", {}).get("value", "")

        def below(node, roles):
            """The nearest descendants of `node` with one of `roles`, in the document's order."""
            found = []
            for child in (by_id[i] for i in node.get("childIds", []) if i in by_id):
                found += [child] if role(child) in roles else below(child, roles)
            return found

        grids = [node for node in nodes if role(node) == "grid" and not node.get("ignored")]
        if len(grids) != 1:
            raise EngineError("the accessibility tree holds %d grids, not one" % len(grids))
        rows = [below(row, {"gridcell"}) for row in below(grids[0], {"row"})]
        # The document is marked focused as well as the element that has the focus in it.
        focused = [node for node in nodes if any(
            item["name"] == "focused" and item["value"].get("value")
            for item in node.get("properties", []))]
        focused = [node for node in focused if role(node) != "RootWebArea"] or focused
        live = [node for node in nodes if role(node) == "status" and not node.get("ignored")]
        if len(live) != 1:
            raise EngineError("the accessibility tree holds %d live regions, not one" % len(live))
        parents = {child: node["nodeId"] for node in nodes for child in node.get("childIds", [])}

        def landmark(node):
            """The role of the nearest landmark `node` lies in, if any."""
            while node["nodeId"] in parents:
                node = by_id[parents[node["nodeId"]]]
                if role(node) in self.LANDMARKS:
                    return role(node)
            return None

        turns = [node for node in nodes if role(node) in ("image", "img") and not node.get("ignored")]
        return {"grid": name(grids[0]), "rows": [len(row) for row in rows],
                "landmarks": [landmark(node) for node in grids + turns + live],
                "cells": [name(cell) for row in rows for cell in row],
                "focused": name(focused[0]) if len(focused) == 1 else None,
                "live": "".join(name(text) for text in below(live[0], {"StaticText"}))}

    def screenshot(self):
        shot = self.cdp("Page.captureScreenshot", {"format": "png", "clip": {
            "x": 0, "y": 0, "width": WIDTH, "height": HEIGHT, "scale": 1}})
        return base64.b64decode(shot["data"])

    def errors(self):
        return [entry["message"] for entry in self.browser.get_log("browser")
                if entry["level"] == "SEVERE"]

    def requests(self):
        self.log += [message["params"]["request"]["url"]
                     for message in (json.loads(entry["message"])["message"]
                                     for entry in self.browser.get_log("performance"))
                     if message["method"] == "Network.requestWillBeSent"]
        return self.log

    def quit(self):
        self.browser.quit()


# Firefox's own traffic turned off: updates, telemetry, studies, remote settings, safe browsing,
# the captive-portal and connectivity probes, add-on and plug-in updates, push, prefetching, DNS
# over HTTPS.
# Whatever is left is sent to a proxy at a closed loopback port, so that it fails at once and
# never leaves the machine. Remote settings (which look their server up by name even so) get a
# server that is no address at all, as Firefox's own test harnesses give them; release builds
# read that setting only when MOZ_REMOTE_SETTINGS_DEVTOOLS is set.
FIREFOX_PREFS = {
    "app.normandy.enabled": False,
    "app.shield.optoutstudies.enabled": False,
    "app.update.auto": False,
    "app.update.disabledForTesting": True,
    "browser.aboutwelcome.enabled": False,
    "browser.newtabpage.enabled": False,
    "browser.region.network.url": "",
    "browser.region.update.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "browser.search.update": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.topsites.contile.enabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "dom.push.connection.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "extensions.update.enabled": False,
    "geo.provider.network.url": "",
    "identity.fxaccounts.enabled": False,
    "media.gmp-manager.url": "",
    "messaging-system.rsexperimentloader.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.http.speculative-parallel-limit": 0,
    "network.prefetch-next": False,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.no_proxies_on": "",
    "network.trr.mode": 5,
    "security.OCSP.enabled": 0,
    "security.remote_settings.crlite_filters.enabled": False,
    "security.remote_settings.intermediates.enabled": False,
    "services.settings.server": "data:,#remote-settings-dummy/v1",
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.server": "",
    "toolkit.telemetry.unified": False,
}


class Firefox:
    """Headless Firefox ESR through its built-in WebDriver BiDi, on a throwaway profile."""

    name = "firefox"
    checks = ("console errors, uncaught exceptions and policy refusals from log.entryAdded; every "
              "request but the page's own file (network.beforeRequestSent is not sent for file: "
              "addresses)")

    def __init__(self, firefox):
        import websockets

        self.profile = tempfile.mkdtemp(prefix="plimo-firefox-")
        pathlib.Path(self.profile, "user.js").write_text("".join(
            "user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value))
            for name, value in FIREFOX_PREFS.items()))
        self.output = open(os.path.join(self.profile, "output.log"), "w")
        # Port 0: Firefox picks a free one, and writes it into the profile.
        self.process = subprocess.Popen(
            [firefox, "--headless", "--no-remote", "--remote-debugging-port=0",
             "--profile", self.profile], stdout=self.output, stderr=subprocess.STDOUT,
            env=dict(os.environ, MOZ_REMOTE_SETTINGS_DEVTOOLS="1"))
        server = pathlib.Path(self.profile, "WebDriverBiDiServer.json")

        def address():
            if self.process.poll() is not None:
                self.output.flush()
                raise EngineError("Firefox quit at start:\n" + pathlib.Path(
                    self.output.name).read_text(errors="replace")[-2000:])
            try:
                found = json.loads(server.read_text())
                return "ws://%s:%d/session" % (found["ws_host"], found["ws_port"])
            except (OSError, ValueError, KeyError):
                return None

        self.loop = asyncio.new_event_loop()
        self.socket = None
        try:
            self._connect(websockets, wait_for("Firefox's WebDriver BiDi", address))
        except BaseException:
            self.quit()
            raise

    def _connect(self, websockets, where):
        async def connect():
            return await websockets.connect(where, max_size=None, max_queue=None,
                                            ping_interval=None)

        self.socket = self.loop.run_until_complete(connect())
        self.last = 0
        self.events = []
        self.command("session.new", {"capabilities": {}})
        self.command("session.subscribe",
                     {"events": ["log.entryAdded", "network.beforeRequestSent"]})
        self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]

    def command(self, method, params):
        """Sends one command and returns its result, keeping the events that come meanwhile."""
        self.last += 1
        number = self.last

        async def exchange():
            await self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
            while True:
                message = json.loads(await asyncio.wait_for(self.socket.recv(), 120))
                if message.get("type") == "event":
                    self.events.append(message)
                elif message.get("id") == number:
                    return message

        answer = self.loop.run_until_complete(exchange())
        if answer.get("type") != "success":
            raise EngineError("%s failed: %s %s" % (method, answer.get("error"),
                                                    answer.get("message")))
        return answer["result"]

    def open(self, url, ratio, touch, size=(WIDTH, HEIGHT)):
        # The viewport and ratio are set before the page loads: Firefox sends no resize event
        # when only the ratio changes.
        self.command("browsingContext.setViewport", {
            "context": self.context, "viewport": {"width": size[0], "height": size[1]},
            "devicePixelRatio": float(ratio)})
        self.command("browsingContext.navigate",
                     {"context": self.context, "url": url, "wait": "complete"})

    def script(self, body):
        result = self.command("script.callFunction", {
            "functionDeclaration": "() => {" + body + "}", "awaitPromise": False,
            "target": {"context": self.context}, "serializationOptions": {"maxObjectDepth": 4}})
        if result["type"] != "success":
            raise EngineError("the script failed: " + json.dumps(result.get("exceptionDetails")))
        return self._value(result["result"])

    def _value(self, remote):
        """A script's result as Python, for the kinds the play test uses."""
        kind = remote["type"]
        if kind in ("undefined", "null"):
            return None
        if kind == "array":
            return [self._value(item) for item in remote["value"]]
        if kind == "object":
            return {key: self._value(value) for key, value in remote["value"]}
        if kind in ("string", "number", "boolean"):
            return remote["value"]
        raise EngineError("a script returned a " + kind)

    def click(self, x, y, touch, second=None):
        def finger(name, actions):
            return {"type": "pointer", "id": name,
                    "parameters": {"pointerType": "touch" if touch else "mouse"},
                    "actions": actions}

        first = [{"type": "pointerMove", "x": x, "y": y}, {"type": "pointerDown", "button": 0},
                 {"type": "pause"}, {"type": "pause"}, {"type": "pointerUp", "button": 0}]
        sources = [finger("first", first)]
        if second:
            # The second finger lands while the first is down, and lifts after it.
            sources.append(finger("second", [
                {"type": "pause"}, {"type": "pause"},
                {"type": "pointerMove", "x": second[0], "y": second[1]},
                {"type": "pointerDown", "button": 0}, {"type": "pause"},
                {"type": "pointerUp", "button": 0}]))
        self.command("input.performActions", {"context": self.context, "actions": sources})

    def shown(self):
        """Returns once what the page has drawn is what a screenshot shows: at once here."""

    def keys(self, names):
        actions = []
        for key in names:
            # WebDriver's code points for the keys that have no character of their own.
            value = {"ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014",
                     "ArrowDown": "\ue015", "Enter": "\ue007"}.get(key, key)
            actions += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        self.command("input.performActions", {"context": self.context, "actions": [
            {"type": "key", "id": "keyboard", "actions": actions}]})

    def screenshot(self):
        shot = self.command("browsingContext.captureScreenshot", {
            "context": self.context, "origin": "viewport",
            "clip": {"type": "box", "x": 0, "y": 0, "width": WIDTH, "height": HEIGHT}})
        return base64.b64decode(shot["data"])

    def _events(self, method):
        self.command("session.status", {})  # collects the events sent so far
        return [event["params"] for event in self.events if event["method"] == method]

    def errors(self):
        return ["%s: %s" % (entry.get("type"), entry.get("text"))
                for entry in self._events("log.entryAdded") if entry.get("level") == "error"]

    def requests(self):
        return [event["request"]["url"] for event in self._events("network.beforeRequestSent")]

    def quit(self):
        """Closes Firefox, and kills it if it has not gone within 30 s; deletes its profile."""
        try:
            if self.socket:
                self.command("browser.close", {})
        except Exception:
            pass  # it may close the connection before it answers

        async def finish():
            if self.socket:
                await self.socket.close()
            pending = [task for task in asyncio.all_tasks() if task is not asyncio.current_task()]
            for task in pending:
                task.cancel()
            await asyncio.gather(*pending, return_exceptions=True)

        self.loop.run_until_complete(finish())
        self.loop.close()
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.output.close()
        # Its last helper processes may still be writing to the profile for a moment.
        for attempt in range(50):
            shutil.rmtree(self.profile, ignore_errors=True)
            if not os.path.exists(self.profile):
                break
            time.sleep(0.1)


# WebKit's WebDriver has no log to read: listeners added once the page has loaded report errors,
# exceptions and policy refusals from then on (a fault while loading shows as a missing or wrong
# first frame instead), and the page's resource timing lists what it fetched. Its input actions
# return before the page has handled them, so releases of a pointer or a key are counted too, by
# listeners that hear them after the page's own.
WEBKIT_LISTENERS = """
if (window.plimoErrors) return;
window.plimoErrors = [];
window.plimoHandled = 0;
window.addEventListener('pointerup', () => window.plimoHandled++);
window.addEventListener('keyup', () => window.plimoHandled++);
const keep = (text) => window.plimoErrors.push(String(text));
const error = console.error;
console.error = function(...parts) { keep(parts.join(' ')); error.apply(console, parts); };
window.addEventListener('error', (event) => keep('uncaught: ' + event.message));
window.addEventListener('unhandledrejection', (event) => keep('unhandled: ' + event.reason));
document.addEventListener('securitypolicyviolation', (event) =>
  keep('the page policy refused ' + event.blockedURI + ' (' + event.violatedDirective + ')'));
"""


class WebKit:
    """WebKitGTK's MiniBrowser through WebKitWebDriver, on the X server of xvfb-run; GDK_SCALE
    gives the device pixel ratio (a whole number)."""

    name = "webkit"
    checks = ("console errors, uncaught exceptions and policy refusals after the page has loaded, "
              "through listeners the test adds; requests through the page's resource timing "
              "(its own address and every fetch but data: addresses)")

    def __init__(self, driver, ratio):
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options

        if not os.environ.get("DISPLAY"):
            raise EngineError("WebKitGTK needs an X server: run the test under xvfb-run")
        if float(ratio) != int(float(ratio)):
            raise EngineError("GDK_SCALE gives whole pixel ratios only, not " + ratio)
        os.environ["GDK_SCALE"] = str(int(float(ratio)))  # the driver starts the browser with it
        os.environ["GDK_DPI_SCALE"] = "1"
        # Selenium 4.10 and later take the driver as a service; earlier ones, as a path.
        if "service" in inspect.signature(webdriver.WebKitGTK.__init__).parameters:
            from selenium.webdriver.webkitgtk.service import Service

            self.browser = webdriver.WebKitGTK(options=Options(),
                                               service=Service(executable_path=driver))
        else:
            self.browser = webdriver.WebKitGTK(executable_path=driver, options=Options())

    def open(self, url, ratio, touch, size=(WIDTH, HEIGHT)):
        # The window's size includes the browser's own frame: it is grown until the viewport is
        # `size`, on a blank page first, so that the page itself sees no resize.
        self.browser.get("about:blank")
        width, height = size
        outer = [width, height]
        for attempt in range(5):
            inner = self._resize(*outer)
            if inner == [width, height]:
                break
            outer = [outer[0] + width - inner[0], outer[1] + height - inner[1]]
        else:
            raise EngineError("the viewport stays %s, not %dx%d" % (inner, width, height))
        self.browser.get(url)
        self.script(WEBKIT_LISTENERS)
        self.handled = 0  # releases the page has been sent

    def _resize(self, width, height):
        """Sizes the window and returns the viewport's size once the page knows the new one
        (the driver returns before it does, and a size read at once may be the old one)."""
        self.browser.set_window_rect(0, 0, width, height)
        wait_for("the page to see a %dx%d window" % (width, height), lambda: self.script(
            "return [outerWidth, outerHeight]") == [width, height])
        inner = None
        while inner != self.script("return [innerWidth, innerHeight]"):
            inner = self.script("return [innerWidth, innerHeight]")
            self.shown()
        return inner

    def script(self, body, *args):
        return self.browser.execute_script(body, *args)

    def click(self, x, y, touch, second=None):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.interaction import POINTER_MOUSE, POINTER_TOUCH
        from selenium.webdriver.common.actions.pointer_input import PointerInput

        # Selenium moves a pointer over 250 ms unless told otherwise; the point is reached at once.
        actions = ActionBuilder(self.browser, duration=0, mouse=PointerInput(
            POINTER_TOUCH if touch else POINTER_MOUSE, "touch" if touch else "mouse"))
        actions.pointer_action.move_to_location(x, y).pointer_down().pointer_up()
        self._settle(actions.perform, 1)

    def drag(self, start, end, touch):
        """Presses at `start`, moves to `end` and lifts there."""
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.interaction import POINTER_MOUSE, POINTER_TOUCH
        from selenium.webdriver.common.actions.pointer_input import PointerInput

        actions = ActionBuilder(self.browser, duration=0, mouse=PointerInput(
            POINTER_TOUCH if touch else POINTER_MOUSE, "touch" if touch else "mouse"))
        actions.pointer_action.move_to_location(*start).pointer_down()
        actions.pointer_action.move_to_location(*end).pointer_up()
        self._settle(actions.perform, 1)

    def shown(self):
        """Returns once what the page has drawn is what a screenshot shows: the frame after the
        next one (WebKit's pictures are of the last frame painted)."""
        self.browser.execute_async_script(
            "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done));")

    def _settle(self, perform, releases):
        """Performs input, then waits until the page has heard its `releases` releases and drawn
        the frame after them (all in one round trip to the browser)."""
        from selenium.common.exceptions import TimeoutException

        self.handled += releases
        perform()
        try:
            self.browser.execute_async_script("""
                const [count, done] = arguments;
                const drawn = () => requestAnimationFrame(() => requestAnimationFrame(done));
                const wait = () => window.plimoHandled >= count ? drawn() : setTimeout(wait, 5);
                wait();""", self.handled)
        except TimeoutException:
            raise EngineError("the page heard %d releases of pointers and keys, not %d" % (
                self.script("return window.plimoHandled"), self.handled))

    def keys(self, names):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys

        chain = ActionChains(self.browser)
        for key in names:
            value = {"ArrowLeft": Keys.ARROW_LEFT, "ArrowRight": Keys.ARROW_RIGHT,
                     "ArrowUp": Keys.ARROW_UP, "ArrowDown": Keys.ARROW_DOWN,
                     "Enter": Keys.ENTER, " ": Keys.SPACE}[key]
            chain.key_down(value).key_up(value)
        self._settle(chain.perform, len(names))

    def screenshot(self):
        return self.browser.get_screenshot_as_png()

    def errors(self):
        return self.script("return window.plimoErrors || ['the error listeners are gone']")

    def requests(self):
        return self.script("return performance.getEntriesByType('navigation')"
                           ".concat(performance.getEntriesByType('resource'))"
                           ".map((entry) => entry.name)")

    def quit(self):
        self.browser.quit()


def start(engine, programs, ratio):
    """The driver for `engine`, given the paths of its browser and driver programs."""
    if engine == "chromium":
        return Chromium(*programs)
    if engine == "firefox":
        return Firefox(*programs)
    if engine == "webkit":
        return WebKit(*programs, ratio)
    raise EngineError("no engine named " + engine)
