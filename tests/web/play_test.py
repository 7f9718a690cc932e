#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The browser edition played as a person plays it: a seeded whole game clicked with real pointer
# events (mouse, or touch taps with now and then a second finger landing meanwhile, which must be
# ignored) in headless Chromium with the network off, at a given device pixel ratio; after every
# click the canvas must show what the desktop window draws for the same game (web_check compares),
# the browser must report no error, and the page must ask for nothing beyond itself.
# Usage: play_test.py CHROMIUM CHROMEDRIVER WEB_CHECK PAGE SEED RATIO mouse|touch
import base64
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def fail(message):
    sys.exit("play_test: " + message)


def start_browser(chromium, chromedriver):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    options.add_argument("--headless=new")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service(chromedriver), options=options)


def main(chromium, chromedriver, web_check, page, seed, ratio, kind):
    if kind not in ("mouse", "touch"):
        fail("the input is mouse or touch, not " + kind)
    if not os.path.exists(page):
        fail(page + " is missing: build it first with bash scripts/web.sh")
    points = [tuple(map(int, line.split()))
              for line in subprocess.run([web_check, "points", seed], check=True,
                                         capture_output=True, text=True).stdout.splitlines()]
    url = pathlib.Path(page).resolve().as_uri()
    page_text = pathlib.Path(page).read_text(encoding="utf-8")
    browser = start_browser(chromium, chromedriver)
    cdp = browser.execute_cdp_cmd
    width, height = 548, 414
    try:
        cdp("Network.enable", {})
        cdp("Network.emulateNetworkConditions",
            {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        cdp("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                   "deviceScaleFactor": float(ratio),
                                                   "mobile": False})
        if kind == "touch":
            cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})
        browser.get(url)
        if browser.title != "Form1":
            fail("the page's title is %r" % browser.title)
        # The page sizes its canvas (from the browser's default size) for the pixel ratio in the
        # same task that draws the first frame.
        deadline = time.monotonic() + 30
        device_width = round(width * float(ratio))
        while browser.execute_script("return document.getElementById('board').width") != device_width:
            if time.monotonic() > deadline:
                fail("the page drew no first frame at ratio %s" % ratio)
            time.sleep(0.05)

        with tempfile.TemporaryDirectory() as shots:
            def shoot(step):
                shot = cdp("Page.captureScreenshot", {"format": "png", "clip": {
                    "x": 0, "y": 0, "width": width, "height": height, "scale": 1}})
                pathlib.Path(shots, "%d.png" % step).write_bytes(base64.b64decode(shot["data"]))

            def touch(kind, fingers):
                cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
                    {"x": x, "y": y, "id": finger} for finger, (x, y) in fingers]})

            shoot(0)
            for step, (x, y) in enumerate(points, start=1):
                if kind == "mouse":
                    for event in ("mousePressed", "mouseReleased"):
                        cdp("Input.dispatchMouseEvent", {"type": event, "x": x, "y": y,
                                                         "button": "left", "clickCount": 1})
                else:
                    touch("touchStart", [(0, (x, y))])
                    if step % 4 == 0:
                        # A second finger lands where the next click will be while the first is
                        # down, and lifts after it; taken as a click, it would make the next
                        # move early.
                        other = points[step] if step < len(points) else (x, y)
                        touch("touchStart", [(0, (x, y)), (1, other)])
                    touch("touchEnd", [])
                shoot(step)
            compared = subprocess.run(
                [web_check, "compare", seed, shots],
                env=dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_SCALE_FACTOR=ratio))
            if compared.returncode != 0:
                fail("the page does not show what the window draws (seed %s, ratio %s, %s)"
                     % (seed, ratio, kind))

        errors = [entry["message"] for entry in browser.get_log("browser")
                  if entry["level"] == "SEVERE"]
        if errors:
            fail("the browser reported:\n" + "\n".join(errors))
        # Every request is the page itself, or a data: address written in it.
        requests = [message["params"]["request"]["url"]
                    for message in (json.loads(entry["message"])["message"]
                                    for entry in browser.get_log("performance"))
                    if message["method"] == "Network.requestWillBeSent"]
        if url not in requests:
            fail("the request log does not show the page itself; is it read right?")
        outside = [r for r in requests if r != url and not (r.startswith("data:") and r in page_text)]
        if outside:
            fail("the page asked for more than itself: " + ", ".join(r[:100] for r in outside))
        print("play_test: %d clicks by %s at ratio %s; %d requests, all the page's own"
              % (len(points), kind, ratio, len(requests)))
    finally:
        browser.quit()


if __name__ == "__main__":
    if len(sys.argv) != 8:
        sys.exit("usage: play_test.py CHROMIUM CHROMEDRIVER WEB_CHECK PAGE SEED RATIO mouse|touch")
    main(*sys.argv[1:])
