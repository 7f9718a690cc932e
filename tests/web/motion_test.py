#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Where the browser says the player prefers less motion (prefers-reduced-motion: reduce, emulated
# through Chromium's DevTools), the page marks the player to move's turn-panel square steadily
# from its first frame, and it stays so through every tick; the page follows the wish live: when
# it goes, the mark goes and the square blinks, and when it comes back, so does the mark. The
# page's ticks are counted as they come, so that the test compares frames after ticks, however
# fast the machine.
# Usage: motion_test.py WEB_CHECK PAGE CHROMIUM CHROMEDRIVER
import pathlib
import sys

sys.dont_write_bytecode = True  # the tests leave nothing in the source tree
import engines  # noqa: E402
from web_support import Layout, check_errors, fail, main as run_test, need  # noqa: E402
from web_support import wait_first_frame  # noqa: E402

# Counts the calls of every function the page repeats on a timer: its tick is the only one.
COUNT_TICKS = """
window.plimoTicks = 0;
const every = window.setInterval;
window.setInterval = function(call, ...rest) {
  return every(function() { call(); ++window.plimoTicks; }, ...rest);
};
"""
PIXELS = """
const context = document.getElementById('board').getContext('2d');
return arguments[0].map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
"""
MARK = [255, 192, 0]  # the front end's kTurnMarkColour
BACKGROUND = [0xef, 0xef, 0xef]


def emulate(engine, reduced):
    engine.cdp("Emulation.setEmulatedMedia", {"features": [
        {"name": "prefers-reduced-motion", "value": "reduce" if reduced else "no-preference"}]})


def main(web_check, page, *programs):
    url = pathlib.Path(need(page)).resolve().as_uri()
    layout = Layout(web_check, engines.WIDTH, engines.HEIGHT, 1)
    x, y, w, h = layout.mark
    # The middle of the mark's first bar, and a corner of green's square the mark leaves alone.
    points = [(x + w // 2, y + h // 2), (layout.panel[0] + layout.panel_side - 2,
                                         layout.panel[1] + layout.panel_side // 2)]
    engine = engines.start("chromium", programs, 1)
    try:
        engine.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_TICKS})
        emulate(engine, True)
        engine.open(url, 1, False)
        wait_first_frame(engine, 1)

        def shown():
            return engine.script(PIXELS, points)

        def after_ticks(count, what):
            """What the square shows after each of the next `count` ticks."""
            seen = []
            for _ in range(count):
                ticks = engine.script("return window.plimoTicks")
                engines.wait_for("a tick of the page (%s)" % what,
                                 lambda: engine.script("return window.plimoTicks") > ticks)
                seen.append(shown())
            return seen

        marked = shown()
        if marked[0] != MARK or marked[1] == BACKGROUND:
            fail("with less motion asked for, the first frame shows %s at the mark and %s beside it"
                 % tuple(marked))
        for seen in after_ticks(4, "less motion"):
            if seen != marked:
                fail("with less motion asked for, a tick changed green's square to %s" % seen)

        emulate(engine, False)
        engines.wait_for("the mark to go", lambda: shown()[0] != MARK)
        if not any(seen[1] == BACKGROUND for seen in after_ticks(3, "motion")):
            fail("with motion again, green's square did not blink in three ticks")

        emulate(engine, True)
        engines.wait_for("the mark to come back", lambda: shown() == marked)
        for seen in after_ticks(3, "less motion again"):
            if seen != marked:
                fail("with less motion asked for again, a tick changed green's square to %s" % seen)
        check_errors(engine)
        print("motion_test: chromium: with prefers-reduced-motion the turn mark was drawn from the "
              "first frame and stood through every tick; it went, and the square blinked, when "
              "the wish went, and came back with it")
    finally:
        engine.quit()


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: motion_test.py WEB_CHECK PAGE CHROMIUM CHROMEDRIVER")
    run_test(main)
