#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# A change of the device pixel ratio that no resize follows (a window moved to a denser screen,
# emulated) must redraw the page sharp: the page is opened at ratio 1 and drawn, the ratio alone is
# then changed to 2, the viewport's size kept; the canvas must take 2 device pixels per CSS pixel,
# and the start and a few clicks after must show, pixel for pixel, what the desktop window draws at
# ratio 2 (web_check compares), with no error reported. Firefox ESR changes the ratio through
# WebDriver BiDi's viewport and tells the page only through its media queries. (Chromium's
# emulated ratio fires neither a resize nor a media query change until the next resize, and
# WebKitGTK takes its ratio from GDK_SCALE as it starts: neither can run this.)
# Usage: ratio_test.py firefox WEB_CHECK PAGE FIREFOX
import pathlib
import sys

sys.dont_write_bytecode = True  # the tests leave nothing in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import engines  # noqa: E402
from web_support import Shots, canvas_size, check_errors, fail, need, wait_first_frame  # noqa: E402
from web_support import main as run_test, web_check as run  # noqa: E402

SEED, CLICKS = "1", "4"


def change_ratio(engine, ratio):
    """Gives the page a new device pixel ratio and leaves its viewport's size as it is."""
    if engine.name == "firefox":
        engine.command("browsingContext.setViewport",
                       {"context": engine.context, "devicePixelRatio": float(ratio)})
    else:
        fail("%s cannot change its pixel ratio while a page is open" % engine.name)


def main(engine_name, web_check, page, *programs):
    need(page)
    points = [tuple(map(int, line.split())) for line in run(web_check, "points", SEED, CLICKS)]
    engine = engines.start(engine_name, programs, "1")
    try:
        engine.open(pathlib.Path(page).resolve().as_uri(), 1, False)
        wait_first_frame(engine, 1)
        engine.script("window.resizes = 0; addEventListener('resize', () => ++window.resizes);")
        change_ratio(engine, 2)
        if engine.script("return devicePixelRatio") != 2:
            fail("the browser did not take the ratio 2: the page sees %s"
                 % engine.script("return devicePixelRatio"))
        sharp = [2 * engines.WIDTH, 2 * engines.HEIGHT]
        try:
            engines.wait_for("the canvas at ratio 2", lambda: canvas_size(engine) == sharp, 10)
        except engines.EngineError:
            fail("after the pixel ratio went from 1 to 2 the canvas stays %s device pixels, not %s "
                 "(resize events meanwhile: %s)" % ("x".join(map(str, canvas_size(engine))),
                                                     "x".join(map(str, sharp)),
                                                     engine.script("return window.resizes")))
        # A resize would let the page follow without its media query watch, and this would no
        # longer test a change that comes without one.
        resizes = engine.script("return window.resizes")
        if resizes:
            fail("%s sent %d resize events for a change of the pixel ratio alone; this no longer "
                 "tests a change that comes without one" % (engine_name, resizes))
        with Shots(engine) as shots:
            shots.shoot(0)
            for step, (x, y) in enumerate(points, start=1):
                engine.click(x, y, False)
                shots.shoot(step)
            shots.compare(web_check, SEED, 2, CLICKS, what="after the ratio changed from 1 to 2")
        check_errors(engine)
        print("ratio_test: %s: ratio 1 to 2 with the size kept and no resize event; the canvas "
              "became %dx%d and the start and %d clicks match the window at ratio 2"
              % (engine_name, *sharp, len(points)))
    finally:
        engine.quit()


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: ratio_test.py firefox WEB_CHECK PAGE FIREFOX")
    run_test(main)
