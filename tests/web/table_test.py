#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The page fills whatever space a phone, a tablet or a screen gives it: in each space of the
# engine's table the whole board and turn panel are drawn in view where the front end lays them
# out (web_check layout), with no scrollbar, in squares large enough for a finger, the turn panel
# in whatever room the board leaves; the invisible grid and the turn label lie exactly over the
# drawn squares; taps (clicks in WebKitGTK, whose driver has no touch) on a few chosen cells, at
# their centres and just inside their corners, act on exactly those cells (the cells' names after
# each are the front end's, web_check names), and a pawn dragged onto a cell moves there; a few
# squares, before the taps and after, show their pictures drawn at the square's own device size,
# never a picture of another size scaled to fit (web_check picture); in the first space, a cell
# index beyond the board handed over by script is refused rather than cut down to a cell, and a
# cell focused by script takes the keyboard cursor and the Tab order. In
# Chromium's mobile emulation a phone and a tablet are also turned to the side and back upright
# again and again in the middle of a game, and twice more in the middle of a tap: after every turn
# the page must be laid out for the new screen at a zoom of 1 (browsers zoom a page out while
# anything on it is wider than the screen), and after each turn mid-game keep the game, the focus
# and the guard against leaving, and land a tap on the cell it touches.
# Usage: table_test.py chromium WEB_CHECK PAGE CHROMIUM CHROMEDRIVER
#        table_test.py webkit WEB_CHECK PAGE WEBKITWEBDRIVER   (under xvfb-run)
import base64
import pathlib
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the tests leave nothing in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import engines  # noqa: E402
from web_support import READ, TAPS, Layout, check_errors, check_names, expected_names  # noqa: E402
from web_support import fail, main as run_test, need, tap, wait_first_frame, web_check  # noqa: E402

# Name, width and height in CSS pixels, device pixel ratio.
SPACES = {
    "chromium": [("small phone upright", 360, 640, 3), ("small phone on its side", 640, 360, 3),
                 ("phone upright", 390, 844, 3), ("phone on its side", 844, 390, 3),
                 ("tall phone upright", 360, 740, 3), ("tall phone on its side", 740, 360, 3),
                 ("phone at ratio 2.625", 412, 915, 2.625),
                 ("tablet upright", 820, 1180, 2), ("tablet on its side", 1180, 820, 2),
                 ("large tablet upright", 1024, 1366, 2),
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
# A square of the canvas, `side` device pixels a side from (x, y), copied pixel for pixel: a PNG's
# data: address.
SQUARE = """
const [x, y, side] = arguments;
const square = document.createElement('canvas');
square.width = square.height = side;
square.getContext('2d').drawImage(document.getElementById('board'), x, y, side, side, 0, 0, side,
                                  side);
return square.toDataURL('image/png');
"""
# Squares whose pictures are checked against the window's drawing of them at the square's own
# size: before any tap (None) or after the tap of TAPS given, a cell and its picture.
PICTURES = {None: [(0, "PawnGreen"), (6, "PawnBlue"), (1, "Spot"), (24, "Hole")],
            0: [(1, "Landing")], 1: [(6, "MovableBlue")]}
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
    panel = (*layout.panel, 2 * layout.panel_side, 2 * layout.panel_side)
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
    # round the board and the panel is not. The panel's squares too, but for the one that may be
    # in its blink's hidden phase.
    def corners(x, y, side):
        return [(x + 1, y + 1), (x + side - 2, y + side - 2)]

    inside = [point for x, y, s, _ in map(layout.cell, range(49)) for point in corners(x, y, s)]
    squares = [corners(panel[0] + column * layout.panel_side, panel[1] + row * layout.panel_side,
                       layout.panel_side) for row in (0, 1) for column in (0, 1)]
    outside = [(x - 2, y - 2) for x, y, _, _ in (board, panel)] + [
        (x + w + 1, y + h + 1) for x, y, w, h in (board, panel)]
    colours = engine.script(PIXELS, inside + outside + sum(squares, []))
    missing = [point for point, colour in zip(inside, colours) if max(colour) > 40]
    if missing:
        fail("%s: a picture's corner is not drawn at device pixels %s" % (name, missing[:4]))
    lit = [point for point, colour in zip(outside, colours[len(inside):]) if max(colour) <= 40]
    if lit:
        fail("%s: a square is drawn outside its place, at device pixels %s" % (name, lit))
    panel_colours = colours[len(inside) + len(outside):]
    blank = [square for number, square in enumerate(squares)
             if max(map(max, panel_colours[2 * number:2 * number + 2])) > 40]
    if len(blank) > 1:
        fail("%s: the turn panel's squares are not drawn at device pixels %s" % (name, blank))
    return layout


# What the page's script hands the C++ that no player can: cell indices beyond the board (65536
# and 65539 are cells 0 and 3 when cut to 16 bits, -1 none), and a focus given a cell by script, as
# an assistive tool gives it. Returns the names and the cells' Tab order after each.
CROSSING = """
const cells = Array.from(document.querySelectorAll('[role=gridcell]'));
const state = () => ({names: cells.map((c) => c.getAttribute('aria-label')),
                      tab: cells.map((c) => c.tabIndex)});
const seen = {start: state()};
_CellClicked(65536); _CellClicked(-1); _CellFocused(65539); _CellFocused(-1);
seen.refused = state();
cells[10].focus();
seen.focused = state();
cells[0].focus();
return seen;
"""


def check_crossing(engine, name):
    """A cell index from the page's script is refused, not cut down to a cell; a cell focused by
    script takes the keyboard cursor, and the cursor's cell alone is in the Tab order."""
    seen = engine.script(CROSSING)
    if seen["start"]["tab"] != [0] + [-1] * 48:
        fail("%s: at the start the Tab order is %s, not the first cell alone"
             % (name, seen["start"]["tab"]))
    if seen["refused"] != seen["start"]:
        wrong = [i for i in range(49) if seen["refused"]["names"][i] != seen["start"]["names"][i]
                 or seen["refused"]["tab"][i] != seen["start"]["tab"][i]]
        fail("%s: cell indices off the board changed the page: cell %d" % (name, wrong[0]))
    if seen["focused"]["tab"] != [-1] * 10 + [0] + [-1] * 38:
        fail("%s: a cell focused by script did not take the cursor: the Tab order is %s"
             % (name, seen["focused"]["tab"]))


def check_pictures(engine, program, layout, name, after):
    """The squares PICTURES names for the moment `after` show their pictures drawn at the square's
    own device size: as the window draws each at that size, as far as the engines differ, and so
    not a smaller or larger picture scaled to fit. Returns the furthest a pixel strayed."""
    worst = 0
    for cell, picture in PICTURES.get(after, []):
        x, y, side, _ = layout.cell(cell)
        address = engine.script(SQUARE, x, y, side)
        with tempfile.NamedTemporaryFile(suffix=".png") as square:
            square.write(base64.b64decode(address.split(",", 1)[1]))
            square.flush()
            checked = subprocess.run([program, "picture", picture, str(side), square.name],
                                     capture_output=True, text=True)
        if checked.returncode != 0:
            fail("%s: cell %d%s: %s" % (name, cell, "" if after is None else
                                        " after tap %d" % (after + 1), checked.stderr.strip()))
        worst = max(worst, int(checked.stdout.split()[-1]))
    return worst


def main(engine_name, program, page, *programs):
    url = pathlib.Path(need(page)).resolve().as_uri()
    expected = expected_names(program)
    dragged = [web_check(program, "names", *TAPS, 48, 40)[-1].split("\t")]
    touch = engine_name == "chromium"
    for number, (name, width, height, ratio) in enumerate(SPACES[engine_name]):
        engine = engines.start(engine_name, programs, ratio)
        try:
            if touch:
                engine.open(url, ratio, True, size=(width, height), mobile=True)
            else:
                engine.open(url, ratio, False, size=(width, height))
            wait_first_frame(engine, ratio, width, height)
            layout = check_space(engine, program, name, width, height, ratio)
            strayed = check_pictures(engine, program, layout, name, None)
            if number == 0:
                check_crossing(engine, name)
            for tapped in range(len(TAPS)):
                tap(engine, layout, tapped, touch)
                check_names(engine, expected, tapped, name)
                strayed = max(strayed, check_pictures(engine, program, layout, name, tapped))
            # Purple's pawn dragged one cell up: its clone, as two taps would make it.
            engine.drag(layout.points(48, 0), layout.points(40, 0), touch)
            check_names(engine, dragged, 0, name + ", dragging purple's pawn", [40])
            check_errors(engine)
        finally:
            engine.quit()
        print("table_test: %s: %s, %dx%d at ratio %s: squares of %.1f CSS pixels, the turn "
              "panel's of %.1f; %d taps acted on their cells, and a drag moved its pawn; the "
              "pictures checked strayed at most %d from the window's"
              % (engine_name, name, width, height, ratio, layout.side / ratio,
                 layout.panel_side / ratio, len(TAPS), strayed))
    if engine_name == "chromium":
        turn_devices(program, url, programs)


# Devices turned to the side and back upright, again and again in the middle of a game: name,
# upright width and height in CSS pixels, device pixel ratio.
TURNED = [("phone", 390, 844, 3), ("tablet", 820, 1180, 2)]
TURNS = 6
# One tap before the first turn and one after each: the moves of TAPS, then purple picks its pawn
# and clones, then red picks its pawn and clones.
TURN_TAPS = TAPS + [48, 40, 42, 36]
# The visual viewport's zoom: 1 unless the browser zoomed the page out to fit something wider.
SCALE = "return visualViewport.scale;"


def turn_devices(program, url, programs):
    """A phone and a tablet turned to the side and back upright several times in the middle of a
    game come back laid out for their screen each time, unzoomed, keeping the game, the focus and
    the guard against leaving, with taps landing on the cells they touch."""
    expected = [line.split("\t") for line in web_check(program, "names", *TURN_TAPS)]
    for device, upright_width, upright_height, ratio in TURNED:
        engine = engines.start("chromium", programs, ratio)
        try:
            engine.open(url, ratio, True, size=(upright_width, upright_height), mobile=True)
            wait_first_frame(engine, ratio, upright_width, upright_height)
            layout = check_space(engine, program, device + " upright", upright_width,
                                 upright_height, ratio)
            if engine.script(ASKS):
                fail("%s: leaving the page asks before any move has been made" % device)
            engine.click(*layout.points(TURN_TAPS[0], 0), True)
            for turn in range(1, TURNS + 1):
                side = turn % 2 == 1
                width, height = (upright_height, upright_width) if side else (upright_width,
                                                                            upright_height)
                name = "%s, turn %d, %s" % (device, turn, "on its side" if side else "upright")
                focused = engine.script(READ)["focused"]
                engine.resize(width, height)
                try:
                    wait_first_frame(engine, ratio, width, height)
                except engines.EngineError:
                    shown = engine.script(READ)
                    fail("%s: the page is not laid out again for the %dx%d screen: its space is "
                         "%s at a zoom of %s" % (name, width, height, shown["space"],
                                                 engine.script(SCALE)))
                layout = check_space(engine, program, name, width, height, ratio)
                if engine.script(SCALE) != 1:
                    fail("%s: the page is zoomed to %s" % (name, engine.script(SCALE)))
                if engine.script(READ)["focused"] != focused:
                    fail("%s: the turn moved the focus from cell %d to %d"
                         % (name, focused, engine.script(READ)["focused"]))
                check_names(engine, expected, turn - 1, name + ", before its tap", TURN_TAPS)
                if turn >= 2 and not engine.script(ASKS):  # the second tap made the first move
                    fail("%s: leaving the page no longer asks after a move" % name)
                engine.click(*layout.points(TURN_TAPS[turn], turn), True)
                check_names(engine, expected, turn, name, TURN_TAPS)
            # Turned to the side and back with a finger down on the board's middle, lifted after
            # each turn: the page must come back whole all the same.
            for width, height, side in ((upright_height, upright_width, "on its side"),
                                        (upright_width, upright_height, "upright")):
                name = "%s, turned %s in the middle of a tap" % (device, side)
                x, y = layout.points(24, 0)
                engine.cdp("Input.dispatchTouchEvent",
                           {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
                engine.resize(width, height)
                wait_first_frame(engine, ratio, width, height)
                engine.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
                layout = check_space(engine, program, name, width, height, ratio)
                if engine.script(SCALE) != 1:
                    fail("%s: the page is zoomed to %s" % (name, engine.script(SCALE)))
            check_errors(engine)
        finally:
            engine.quit()
        print("table_test: chromium: a %s turned %d times to the side and back in the middle of "
              "a game was laid out for its screen at a zoom of 1 after each turn, kept the game, "
              "the focus and the question on leaving, and a tap after each turn acted on its cell; "
              "turned twice more in the middle of a tap, it came back whole" % (device, TURNS))


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit("usage: table_test.py chromium|webkit WEB_CHECK PAGE BROWSER [DRIVER]")
    run_test(main)
