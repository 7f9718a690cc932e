#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The browser edition played as a person plays it, in any of the three engines (engines.py drives
# them): a seeded game played with real input (mouse clicks; touch taps with now and then a second
# finger landing meanwhile, which must be ignored; or the keyboard, walking the cursor with the
# arrows to each cell and acting with Space or Enter) with the network off, at a given device pixel
# ratio. After every click or act the page must show what the desktop window draws for the same
# game (web_check compares), the browser must report no error, and the page must ask for nothing
# beyond itself. In a keyboard game, an engine that can read the page's accessibility tree must
# find there the words the window's front end says (web_check words): the board, its cells' names,
# the focused cell after each key and the message after each act. A game is whole unless a number
# of clicks is given.
# Usage: play_test.py ENGINE WEB_CHECK PAGE SEED RATIO mouse|touch|keys CLICKS|whole BROWSER
#          [DRIVER]
#   ENGINE chromium (BROWSER chromium, DRIVER chromedriver), firefox (BROWSER firefox-esr) or
#   webkit (BROWSER WebKitWebDriver, under xvfb-run)
import pathlib
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # the tests leave nothing in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import engines  # noqa: E402
from web_support import Shots, check_errors, fail, need, wait_first_frame  # noqa: E402
from web_support import main as run_test, web_check as run  # noqa: E402


# An image a page opened after the game shows, to show that the request log is read.
LOG_PROBE = "data:image/gif;base64,R0lGODlhAQABAAAAACw="


class Words:
    """What a screen reader should hear after each key of a keyboard game, read from web_check
    words, checked against what the engine's accessibility tree holds."""

    def __init__(self, lines):
        self.lines = [line.split("\t") for line in lines]
        self.at = 0
        self.checked = 0

    def expect(self, kind):
        if self.at >= len(self.lines) or self.lines[self.at][0] != kind:
            fail("web_check words gave %r where a %r line was due"
                 % (self.lines[self.at] if self.at < len(self.lines) else "nothing", kind))
        self.at += 1
        return self.lines[self.at - 1][1:]

    def check_names(self, tree, when):
        names = self.expect("names")
        if tree["cells"] != names:
            wrong = [i for i in range(len(names)) if i >= len(tree["cells"])
                     or tree["cells"][i] != names[i]]
            fail("%s the board's cells are named %d, not %d; cell %d is %r, not %r"
                 % (when, len(tree["cells"]), len(names), wrong[0],
                    tree["cells"][wrong[0]] if wrong[0] < len(tree["cells"]) else None,
                    names[wrong[0]]))
        self.checked += 1

    @staticmethod
    def says(live, words):
        """Whether the live region's text is `words`: the page says the same words twice in a row
        with a no-break space after them, so that they are a change, and said again."""
        return live in (words, words + "\u00a0")

    def start(self, read):
        """Checks the tree at the start, read by `read`: the page says whose turn it is a moment
        after it is up (at its blink timer's first tick), once the live region is known."""
        tree = read()
        if tree["grid"] != "Board":
            fail("the page's grid is named %r, not 'Board'" % tree["grid"])
        if tree["rows"] != [7] * 7:
            fail("the board's rows hold %s cells, not 7 rows of 7" % tree["rows"])
        if tree["landmarks"] != ["main"] * 3:
            fail("the grid, the turn label and the live region lie in the landmarks %s, not each "
                 "in the page's main one" % tree["landmarks"])
        self.check_names(tree, "at the start")
        (turn,) = self.expect("turn")
        engines.wait_for("the live region to say %r at the start" % turn,
                         lambda: self.says(read()["live"], turn))

    def key(self, key, tree, when):
        name, focused, message = self.expect("key")
        if name != key:
            fail("web_check words and keys disagree at %s: %r and %r" % (when, name, key))
        if tree["focused"] != focused:
            fail("after %s (%s) the focus is on %r, not %r" % (key, when, tree["focused"], focused))
        if message and not self.says(tree["live"], message):
            fail("after %s (%s) the live region says %r, not %r"
                 % (key, when, tree["live"], message))
        self.checked += 1


def main(engine_name, web_check, page, seed, ratio, kind, clicks, *programs):
    if kind not in ("mouse", "touch", "keys"):
        fail("the input is mouse, touch or keys, not " + kind)
    need(page)
    limit = [] if clicks == "whole" else [clicks]
    if kind == "keys":
        steps = [line.split() for line in run(web_check, "keys", seed, *limit)]
    else:
        steps = [tuple(map(int, line.split())) for line in run(web_check, "points", seed, *limit)]
    url = pathlib.Path(page).resolve().as_uri()
    page_text = pathlib.Path(page).read_text(encoding="utf-8")
    touch = kind == "touch"
    started = time.monotonic()
    engine = engines.start(engine_name, programs, ratio)
    try:
        engine.open(url, ratio, touch)
        if engine.script("return document.title") != "Plimo":
            fail("the page's title is %r" % engine.script("return document.title"))
        wait_first_frame(engine, ratio)
        if engine.script("return devicePixelRatio") != float(ratio):
            fail("the page sees a pixel ratio of %s" % engine.script("return devicePixelRatio"))

        words = None
        if kind == "keys":
            # A click off the board, which changes nothing, brings the keyboard into the page
            # (Firefox keeps it in its own toolbar after a WebDriver navigation until then).
            engine.click(5, 5, False)
            if hasattr(engine, "accessibility"):
                words = Words(run(web_check, "words", seed, *limit))
                words.start(engine.accessibility)

        with Shots(engine) as shots:
            shots.shoot(0)
            for step, move in enumerate(steps, start=1):
                if kind == "keys":
                    press = [" " if key == "Space" else key for key in move]
                    if words:
                        # One key at a time, to read the tree after each.
                        for number, key in enumerate(press):
                            engine.keys([key])
                            tree = engine.accessibility()
                            words.key(move[number], tree, "key %d of act %d" % (number + 1, step))
                        words.check_names(tree, "after act %d" % step)
                    else:
                        engine.keys(press)
                else:
                    # Every fourth tap, a second finger lands where the next click will be while
                    # the first is down, and lifts after it; taken as a click, it would make the
                    # next move early.
                    second = None
                    if touch and step % 4 == 0:
                        second = steps[step] if step < len(steps) else move
                    engine.click(*move, touch, second)
                shots.shoot(step)
            played = time.monotonic() - started
            shots.compare(web_check, seed, ratio, *limit, keys=kind == "keys", what=kind)

        check_errors(engine)
        # Every request is the page itself, or a data: address written in it. The log must show
        # the page, or it is not read right; an engine that leaves file: addresses out of its log
        # (Firefox) must show instead the data: image of a page opened once the game is over.
        requests = engine.requests()
        probe = None
        if url not in requests:
            with tempfile.TemporaryDirectory() as scratch:
                probe = pathlib.Path(scratch, "log.html")
                probe.write_text('<title>log</title><img src="%s">' % LOG_PROBE)
                probe = probe.as_uri()
                engine.open(probe, ratio, touch)
                requests = engine.requests()
            if LOG_PROBE not in requests:
                fail("the request log shows neither the page nor the image of a page opened "
                     "after it; is it read right?")
        outside = [r for r in requests if r not in (url, probe, LOG_PROBE)
                   and not (r.startswith("data:") and r in page_text)]
        if outside:
            fail("the page asked for more than itself: " + ", ".join(r[:100] for r in outside))
        print("play_test: %s: %d %s by %s at ratio %s in %.1f s; %d requests, all the page's "
              "own; checked: %s%s" % (
                  engine_name, len(steps), "acts" if kind == "keys" else "clicks", kind, ratio,
                  played, len(requests), engine.checks,
                  "; %d states of the accessibility tree" % words.checked if words else ""))
    finally:
        engine.quit()


if __name__ == "__main__":
    if len(sys.argv) not in (9, 10):
        sys.exit("usage: play_test.py ENGINE WEB_CHECK PAGE SEED RATIO mouse|touch|keys "
                 "CLICKS|whole BROWSER [DRIVER]")
    run_test(main)
