#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Figures for the browser edition in headless Chromium, in one run, each page opened from file://
# with the network off, at a device pixel ratio of 1: the page's size; launch to the first
# complete frame (the browser's first contentful paint: both pages draw their whole first frame in
# one task) against a bare page drawing the same starting board from the same sheet, and against
# the same bare page also holding the other two sheets, as plimo.html must; a click to
# the changed frame (from the pointer's release to just after the next animation frame, the one
# that carries the drawing);
# and the tab's CPU while idle with the indicator blinking (the renderer's main-thread task time,
# and all of the browser's processes) against a bare page blinking one 50 x 50 square. It prints
# the figures and the goals; it fails only when something cannot be run.
# Usage: bench/web_bench.py [RUNS [IDLE_SECONDS]]   (default 9 launches each, 20 s idle each),
#        after the web preset is built.
import base64
import os
import pathlib
import re
import statistics
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

root = pathlib.Path(__file__).resolve().parent.parent
build = root / "build" / "web"
page = build / "plimo.html"
assets = build / "web" / "assets"

# Notes, for every released pointer, the time from its release until the next frame is out.
PROBE = """
window.__frames = [];
addEventListener('pointerup', function(e) {
  requestAnimationFrame(function() {
    setTimeout(function() { window.__frames.push(performance.now() - e.timeStamp); });
  });
}, true);
"""


def bare_page(body_script, ratios=(1,)):
    """A bare page with the sheets of `ratios` inlined; it draws from the first."""
    sheets = "".join("<img id=%s hidden src='data:image/webp;base64,%s'>"
                     % ("sheet" if r == ratios[0] else "sheet-%d" % r,
                        base64.b64encode((assets / ("sheet-%d.webp" % r)).read_bytes()).decode())
                     for r in ratios)
    return ("<!DOCTYPE html><title>bare</title><style>body{margin:0}canvas{display:block}</style>"
            "<canvas id=board width=548 height=414></canvas>%s<script>%s</script>"
            % (sheets, body_script))


def background():
    return "#%06x" % int(re.search(r"kBackground = 0x([0-9a-f]+)",
                                   (assets / "background.h").read_text()).group(1), 16)


BARE_START = """
const sheet = document.getElementById('sheet');
sheet.decode().then(function() {
  const c = document.getElementById('board').getContext('2d', {alpha: false});
  c.fillStyle = '%s'; c.fillRect(0, 0, 548, 414);
  const tile = function(t, x, y) { c.drawImage(sheet, t * 50, 0, 50, 50, x, y, 50, 50); };
  const start = {0: 0, 6: 1, 48: 2, 42: 3, 24: 10};
  for (let i = 0; i < 49; ++i) tile(i in start ? start[i] : 9, 26 + 50 * (i %% 7), 33 + 50 * Math.floor(i / 7));
  tile(0, 426, 34); tile(1, 476, 34); tile(3, 426, 84); tile(2, 476, 84);
});
"""

BARE_BLINK = """
const c = document.getElementById('board').getContext('2d', {alpha: false});
c.fillStyle = '%s'; c.fillRect(0, 0, 548, 414);
let shown = true;
setInterval(function() {
  shown = !shown; c.fillStyle = shown ? '#008000' : '%s'; c.fillRect(426, 34, 50, 50);
}, 250);
"""


def browser_cpu_seconds(pid):
    """User and system CPU of the process and all its descendants, in seconds."""
    children = {}
    for stat in pathlib.Path("/proc").glob("[0-9]*/stat"):
        try:
            fields = stat.read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(stat.parent.name))
    total, todo = 0, [pid]
    while todo:
        p = todo.pop()
        todo += children.get(p, [])
        try:
            fields = pathlib.Path("/proc/%d/stat" % p).read_text().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / os.sysconf("SC_CLK_TCK")


def main(runs=9, idle_seconds=20):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    options.add_argument("--headless=new")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    service = Service("/usr/bin/chromedriver")
    browser = webdriver.Chrome(service=service, options=options)
    cdp = browser.execute_cdp_cmd
    cdp("Network.enable", {})
    cdp("Network.emulateNetworkConditions",
        {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    cdp("Emulation.setDeviceMetricsOverride",
        {"width": 548, "height": 414, "deviceScaleFactor": 1, "mobile": False})
    cdp("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
    cdp("Performance.enable", {})
    with tempfile.TemporaryDirectory() as work:
        bare_start = pathlib.Path(work, "bare_start.html")
        bare_start.write_text(bare_page(BARE_START % background()))
        bare_sheets = pathlib.Path(work, "bare_sheets.html")
        bare_sheets.write_text(bare_page(BARE_START % background(), (1, 2, 3)))
        bare_blink = pathlib.Path(work, "bare_blink.html")
        bare_blink.write_text(bare_page(BARE_BLINK % (background(), background())))

        def first_paint(path):
            browser.get("about:blank")
            browser.get(path.as_uri())
            for _ in range(200):
                paint = browser.execute_script(
                    "const p = performance.getEntriesByName('first-contentful-paint');"
                    "return p.length ? p[0].startTime : null")
                if paint is not None:
                    return paint
                time.sleep(0.05)
            sys.exit("web_bench: no first contentful paint in %s" % path)

        launch = {page: [], bare_start: [], bare_sheets: []}
        for _ in range(runs):
            for path in launch:
                launch[path].append(first_paint(path))

        clicks = []
        for _ in range(runs):
            browser.get(page.as_uri())
            time.sleep(0.5)
            for event in ("mousePressed", "mouseReleased"):
                cdp("Input.dispatchMouseEvent", {"type": event, "x": 51, "y": 58,
                                                 "button": "left", "clickCount": 1})
            time.sleep(0.3)
            clicks += browser.execute_script("return window.__frames")

        idle = {}
        pid = service.process.pid
        for path in (page, bare_blink):
            browser.get(path.as_uri())
            time.sleep(2)
            task = lambda: next(m["value"] for m in cdp("Performance.getMetrics", {})["metrics"]
                                if m["name"] == "TaskDuration")
            task0, cpu0, wall0 = task(), browser_cpu_seconds(pid), time.monotonic()
            time.sleep(idle_seconds)
            wall = time.monotonic() - wall0
            idle[path] = (100 * (task() - task0) / wall, 100 * (browser_cpu_seconds(pid) - cpu0) / wall)
    browser.quit()

    size = page.stat().st_size
    print("page: %d bytes (%.1f KB; goal under 200 KB)" % (size, size / 1024))
    mine, bare = statistics.median(launch[page]), statistics.median(launch[bare_start])
    print("launch to first complete frame, median of %d: %.1f ms; bare page %.1f ms; %.2fx (goal "
          "1.1x)" % (runs, mine, bare, mine / bare))
    sheets = statistics.median(launch[bare_sheets])
    print("  the bare page holding all three sheets, as plimo.html does: %.1f ms; %.2fx of the bare "
          "page, plimo.html %.2fx of it" % (sheets, sheets / bare, mine / sheets))
    print("  plimo.html:  %s" % " ".join("%.0f" % t for t in launch[page]))
    print("  bare page:   %s" % " ".join("%.0f" % t for t in launch[bare_start]))
    print("  bare sheets: %s" % " ".join("%.0f" % t for t in launch[bare_sheets]))
    print("click to changed frame, median of %d: %.1f ms (%s)"
          % (len(clicks), statistics.median(clicks), " ".join("%.1f" % t for t in clicks)))
    (task_mine, cpu_mine), (task_bare, cpu_bare) = idle[page], idle[bare_blink]
    print("idle CPU over %d s, main-thread tasks: %.3f %% of a core; bare blinking page %.3f %%; "
          "%.2fx (goal 1.1x)" % (idle_seconds, task_mine, task_bare, task_mine / task_bare))
    print("idle CPU over %d s, all browser processes: %.2f %%; bare blinking page %.2f %%; %.2fx"
          % (idle_seconds, cpu_mine, cpu_bare, cpu_mine / cpu_bare))
    print("load average: %.2f %.2f %.2f" % os.getloadavg())


if __name__ == "__main__":
    main(*map(int, sys.argv[1:]))
