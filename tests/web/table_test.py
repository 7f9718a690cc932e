#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The page fills whatever space a phone, a tablet or a screen gives it: in each space of the
# engine's table the whole board and turn panel are drawn in view where the front end lays them
# out (web_check layout), with no scrollbar, in squares large enough for a finger; the invisible
# grid and the turn label lie exactly over the drawn squares; and taps (clicks in WebKitGTK, whose
# driver has no touch) on a few chosen cells, at their centres and just inside their corners, act
# on exactly those cells (the cells' names after each are the front end's, web_check names). In
# Chromium a phone is also turned in the middle of a game, which must keep the game, the focus and
# the guard against leaving, and land the next taps on the new layout.
# Usage: table_test.py chromium WEB_CHECK PAGE CHROMIUM CHROMEDRIVER
#        table_test.py webkit WEB_CHECK PAGE WEBKITWEBDRIVER   (under xvfb-run)
import pathlib
import sys

sys.dont_write_bytecode = True  # the tests leave nothing in the source tree
import engines  # noqa: E402
from web_support import READ, TAPS, Layout, check_errors, check_names, expected_names  # noqa: E402
from web_support import fail, main as run_test, need, tap, wait_first_frame  # noqa: E402

# Name, width and height in CSS pixels, device pixel ratio.
SPACES = {
    "chromium": [("small phone upright", 360, 640, 3), ("small phone on its side", 640, 360, 3),
                 ("phone upright", 390, 844, 3), ("phone on its side", 844, 390, 3),
                 ("tablet upright", 820, 1180, 2), ("tablet on its side", 1180, 820, 2),
                 ("desktop", 1920, 1080, 1), ("smallest phone", 320, 480, 2)],
    # MiniBrowser's window is at least 447 pixels wide: the upright phone is a wide one.
    "webkit": [("tablet-size window", 1024, 768, 1), ("phone-size window upright", 450, 800, 1),
               ("phone-size window on its side", 844, 390, 1)],
}
# The smallest square a finger should have to hit where the shorter side allows, in CSS pixels.
FINGER = 44

# The colours of the canvas's device pixels at the points given.
PIXELS = """
const context = document.getElementById('board').getContext('2d');
return arguments[0].map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
"""
# Whether leaving the page now would ask first: a leave-the-page event the page cancels.
ASKS = "return !window.dispatchEvent(new Event('beforeunload', {cancelable: true}));"


def near(found, wanted, what):
    """Fails unless the rectangles agree to within the engines' layout unit, 1/64 CSS pixel."""
    if len(found) != len(wanted) or any(abs(a - b) > 1 / 32 for a, b in zip(found, wanted)):
        fail("%s is at %s, not %s" % (what, [round(v, 2) for v in found],
                                      [round(v, 2) for v in wanted]))


def check_space(engine, program, name, width, height, ratio):
    """Checks what the page shows in one space, freshly opened; returns the layout."""
    layout = Layout(program, width, height, ratio)
    shown = engine.script(READ)
    if shown["space"] != [width, height]:
        fail("%s: the page's space is %s, not %dx%d" % (name, shown["space"], width, height))
    if shown["scroll"][0] > width or shown["scroll"][1] > height:
        fail("%s: the page scrolls: it is %s CSS pixels in a %dx%d space"
             % (name, shown["scroll"], width, height))
    board = (*layout.board, 7 * layout.side, 7 * layout.side)
    panel = (*layout.panel, 2 * layout.side, 2 * layout.side)
    for what, rect in (("the board", board), ("the turn panel", panel)):
        x, y, w, h = layout.css(rect)
        if x < 0 or y < 0 or x + w > width or y + h > height:
            fail("%s: %s, at %s, is not wholly in the %dx%d space" % (name, what, rect, width,
                                                                       height))
    side = layout.side / ratio
    if min(width, height) >= 360 and side < FINGER:
        fail("%s: the squares are %.1f CSS pixels, less than a finger's %d" % (name, side, FINGER))
    near(shown["grid"], layout.css(board), name + ": the grid")
    near(shown["turn"], layout.css(panel), name + ": the turn label")
    for cell in range(49):
        near(shown["cells"][cell], layout.css(layout.cell(cell)), "%s: cell %d" % (name, cell))
    # Every cell is drawn where it is laid out: a picture's corners are black, the background
    # round the board and the panel is not. (The panel's squares blink, so only its outside is
    # looked at.)
    inside = [(x + dx, y + dy) for x, y, s, _ in map(layout.cell, range(49))
              for dx, dy in ((1, 1), (s - 2, s - 2))]
    outside = [(x - 2, y - 2) for x, y, _, _ in (board, panel)] + [
        (x + w + 1, y + h + 1) for x, y, w, h in (board, panel)]
    colours = engine.script(PIXELS, inside + outside)
    missing = [point for point, colour in zip(inside, colours) if max(colour) > 40]
    if missing:
        fail("%s: a picture's corner is not drawn at device pixels %s" % (name, missing[:4]))
    lit = [point for point, colour in zip(outside, colours[len(inside):]) if max(colour) <= 40]
    if lit:
        fail("%s: a square is drawn outside its place, at device pixels %s" % (name, lit))
    return layout


def main(engine_name, program, page, *programs):
    url = pathlib.Path(need(page)).resolve().as_uri()
    expected = expected_names(program)
    touch = engine_name == "chromium"
    for name, width, height, ratio in SPACES[engine_name]:
        engine = engines.start(engine_name, programs, ratio)
        try:
            if touch:
                engine.open(url, ratio, True, size=(width, height), mobile=True)
            else:
                engine.open(url, ratio, False, size=(width, height))
            wait_first_frame(engine, ratio, width, height)
            layout = check_space(engine, program, name, width, height, ratio)
            for number in range(len(TAPS)):
                tap(engine, layout, number, touch)
                check_names(engine, expected, number, name)
            check_errors(engine)
        finally:
            engine.quit()
        print("table_test: %s: %s, %dx%d at ratio %s: squares of %.1f CSS pixels; %d taps acted "
              "on their cells" % (engine_name, name, width, height, ratio, layout.side / ratio,
                                  len(TAPS)))
    if engine_name == "chromium":
        turn_phone(program, url, expected, programs)


def turn_phone(program, url, expected, programs):
    """A phone turned on its side in the middle of a game keeps the game and the focus."""
    name, width, height, ratio = "phone turned", 390, 844, 3
    engine = engines.start("chromium", programs, ratio)
    try:
        engine.open(url, ratio, True, size=(width, height), mobile=True)
        wait_first_frame(engine, ratio, width, height)
        layout = check_space(engine, program, name + " (upright)", width, height, ratio)
        if engine.script(ASKS):
            fail("leaving the page asks before any move has been made")
        for number in (0, 1):
            tap(engine, layout, number, True)
        if not engine.script(ASKS):
            fail("leaving the page does not ask once a move has been made")
        focused = engine.script(READ)["focused"]
        if focused < 0:
            fail("the board does not have the focus after two taps")
        engine.resize(height, width)
        wait_first_frame(engine, ratio, height, width)
        layout = check_space(engine, program, name + " (on its side)", height, width, ratio)
        check_names(engine, expected, 1, name + ", after the turn")
        if engine.script(READ)["focused"] != focused:
            fail("the turn moved the focus from cell %d to %d"
                 % (focused, engine.script(READ)["focused"]))
        if not engine.script(ASKS):
            fail("after the turn, leaving the page no longer asks")
        for number in (2, 3):
            tap(engine, layout, number, True)
            check_names(engine, expected, number, name + ", after the turn")
        check_errors(engine)
    finally:
        engine.quit()
    print("table_test: chromium: a phone turned from upright to its side after a move kept the "
          "game, the focus and the question on leaving, and the next taps acted on their cells")


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit("usage: table_test.py chromium|webkit WEB_CHECK PAGE BROWSER [DRIVER]")
    run_test(main)
