#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Where the browser says the player prefers less motion (prefers-reduced-motion: reduce), the page
# marks the player to move's turn-panel square steadily from its first frame, and it stays so
# through every tick. In Chromium the wish is emulated through its DevTools and the page must follow
# it live: when it goes, the mark goes and the square blinks, and when it comes back, so does the
# mark; the page's ticks are counted as they come, so that frames are compared after ticks however
# fast the machine. WebKitGTK takes the wish from GTK's own setting for animations as it starts (a
# settings file of the test's own): the mark must be there after the first tick (the one that
# greets), and without the setting the square must blink.
# Usage: motion_test.py chromium WEB_CHECK PAGE CHROMIUM CHROMEDRIVER
#        motion_test.py webkit WEB_CHECK PAGE WEBKITWEBDRIVER   (under xvfb-run)
import os
import pathlib
import sys
import tempfile

sys.dont_write_bytecode = True  # the tests leave nothing in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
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


def shown(engine, points):
    return engine.script(PIXELS, points)


def chromium(url, points, programs):
    engine = engines.start("chromium", programs, 1)
    try:
        engine.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_TICKS})
        emulate(engine, True)
        engine.open(url, 1, False)
        wait_first_frame(engine, 1)

        def after_ticks(count, what):
            """What the square shows after each of the next `count` ticks."""
            seen = []
            for _ in range(count):
                ticks = engine.script("return window.plimoTicks")
                engines.wait_for("a tick of the page (%s)" % what,
                                 lambda: engine.script("return window.plimoTicks") > ticks)
                seen.append(shown(engine, points))
            return seen

        marked = shown(engine, points)
        check_marked(marked, "the first frame")
        for seen in after_ticks(4, "less motion"):
            if seen != marked:
                fail("with less motion asked for, a tick changed green's square to %s" % seen)

        emulate(engine, False)
        engines.wait_for("the mark to go", lambda: shown(engine, points)[0] != MARK)
        if not any(seen[1] == BACKGROUND for seen in after_ticks(3, "motion")):
            fail("with motion again, green's square did not blink in three ticks")

        emulate(engine, True)
        engines.wait_for("the mark to come back", lambda: shown(engine, points) == marked)
        for seen in after_ticks(3, "less motion again"):
            if seen != marked:
                fail("with less motion asked for again, a tick changed green's square to %s" % seen)
        check_errors(engine)
    finally:
        engine.quit()
    print("motion_test: chromium: with prefers-reduced-motion the turn mark was drawn from the "
          "first frame and stood through every tick; it went, and the square blinked, when the "
          "wish went, and came back with it")


# The live region's words once the first tick has greeted the player.
GREETED = "return document.querySelector('[role=status]').textContent != ''"


def webkit(url, points, programs):
    with tempfile.TemporaryDirectory() as config:
        for reduced in (True, False):
            settings = pathlib.Path(config, "gtk-3.0", "settings.ini")
            settings.parent.mkdir(exist_ok=True)
            settings.write_text("[Settings]\ngtk-enable-animations=%s\n"
                                % ("false" if reduced else "true"))
            os.environ["XDG_CONFIG_HOME"] = config  # the driver starts the browser with it
            engine = engines.start("webkit", programs, 1)
            try:
                engine.open(url, 1, False)
                wait_first_frame(engine, 1)
                if reduced:
                    check_marked(shown(engine, points), "the first frame")
                    engines.wait_for("the first tick's greeting", lambda: engine.script(GREETED))
                    check_marked(shown(engine, points), "the first tick")
                else:
                    if shown(engine, points)[0] == MARK:
                        fail("without GTK's setting for less motion the turn mark is drawn")
                    engines.wait_for("green's square to blink",
                                     lambda: shown(engine, points)[1] == BACKGROUND)
                check_errors(engine)
            finally:
                engine.quit()
    print("motion_test: webkit: with GTK's animations off the turn mark was drawn from the first "
          "frame and stood through the first tick; with them on, the square blinked")


def check_marked(seen, when):
    if seen[0] != MARK or seen[1] == BACKGROUND:
        fail("with less motion asked for, %s shows %s at the mark and %s beside it"
             % (when, *seen))


def main(engine_name, web_check, page, *programs):
    url = pathlib.Path(need(page)).resolve().as_uri()
    layout = Layout(web_check, engines.WIDTH, engines.HEIGHT, 1)
    x, y, w, h = layout.mark
    # The middle of the mark's first bar, and a point of green's square the mark leaves alone.
    points = [(x + w // 2, y + h // 2), (layout.panel[0] + layout.panel_side - 2,
                                         layout.panel[1] + layout.panel_side // 2)]
    {"chromium": chromium, "webkit": webkit}[engine_name](url, points, programs)


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit("usage: motion_test.py chromium|webkit WEB_CHECK PAGE BROWSER [DRIVER]")
    run_test(main)
