#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The browser edition played as a person plays it, in any of the three engines (engines.py drives
# them): a seeded game clicked with real pointer events (mouse, or touch taps with now and then a
# second finger landing meanwhile, which must be ignored) with the network off, at a given device
# pixel ratio; after every click the page must show what the desktop window draws for the same game
# (web_check compares), the browser must report no error, and the page must ask for nothing beyond
# itself. A game is whole unless a number of clicks is given.
# Usage: play_test.py ENGINE WEB_CHECK PAGE SEED RATIO mouse|touch CLICKS|whole BROWSER [DRIVER]
#   ENGINE chromium (BROWSER chromium, DRIVER chromedriver), firefox (BROWSER firefox-esr) or
#   webkit (BROWSER WebKitWebDriver, under xvfb-run)
import os
import pathlib
import subprocess
import sys
import tempfile
import time

import engines


def fail(message):
    sys.exit("play_test: " + message)


def main(engine_name, web_check, page, seed, ratio, kind, clicks, *programs):
    if kind not in ("mouse", "touch"):
        fail("the input is mouse or touch, not " + kind)
    if not os.path.exists(page):
        fail(page + " is missing: build it first with bash scripts/web.sh")
    limit = [] if clicks == "whole" else [clicks]
    points = [tuple(map(int, line.split()))
              for line in subprocess.run([web_check, "points", seed] + limit, check=True,
                                         capture_output=True, text=True).stdout.splitlines()]
    url = pathlib.Path(page).resolve().as_uri()
    page_text = pathlib.Path(page).read_text(encoding="utf-8")
    touch = kind == "touch"
    started = time.monotonic()
    engine = engines.start(engine_name, programs, ratio)
    try:
        engine.open(url, ratio, touch)
        if engine.script("return document.title") != "Form1":
            fail("the page's title is %r" % engine.script("return document.title"))
        # The page sizes its canvas for the pixel ratio in the same task that draws the first frame.
        device_width = round(engines.WIDTH * float(ratio))
        engines.wait_for("the first frame at ratio %s" % ratio, lambda: engine.script(
            "return document.getElementById('board').width") == device_width)
        if engine.script("return devicePixelRatio") != float(ratio):
            fail("the page sees a pixel ratio of %s" % engine.script("return devicePixelRatio"))

        with tempfile.TemporaryDirectory() as shots:
            def shoot(step):
                pathlib.Path(shots, "%d.png" % step).write_bytes(engine.screenshot())

            shoot(0)
            for step, (x, y) in enumerate(points, start=1):
                # Every fourth tap, a second finger lands where the next click will be while the
                # first is down, and lifts after it; taken as a click, it would make the next move
                # early.
                second = None
                if touch and step % 4 == 0:
                    second = points[step] if step < len(points) else (x, y)
                engine.click(x, y, touch, second)
                shoot(step)
            played = time.monotonic() - started
            compared = subprocess.run(
                [web_check, "compare", seed, shots] + limit,
                env=dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_SCALE_FACTOR=ratio))
            if compared.returncode != 0:
                fail("the page does not show what the window draws (%s, seed %s, ratio %s, %s)"
                     % (engine_name, seed, ratio, kind))

        errors = engine.errors()
        if errors:
            fail("the browser reported:\n" + "\n".join(errors))
        # Every request is the page itself, or a data: address written in it; the log must show
        # at least one of them, or it is not read right.
        requests = engine.requests()
        if not any(r == url or (r.startswith("data:") and r in page_text) for r in requests):
            fail("the request log shows neither the page nor its pictures; is it read right?")
        outside = [r for r in requests if r != url and not (r.startswith("data:") and r in page_text)]
        if outside:
            fail("the page asked for more than itself: " + ", ".join(r[:100] for r in outside))
        print("play_test: %s: %d clicks by %s at ratio %s in %.1f s; %d requests, all the page's "
              "own; checked: %s" % (engine_name, len(points), kind, ratio, played, len(requests),
                                    engine.checks))
    finally:
        engine.quit()


if __name__ == "__main__":
    if len(sys.argv) not in (9, 10):
        sys.exit("usage: play_test.py ENGINE WEB_CHECK PAGE SEED RATIO mouse|touch CLICKS|whole "
                 "BROWSER [DRIVER]")
    try:
        main(*sys.argv[1:])
    except engines.EngineError as error:
        fail(str(error))
