#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The page speaks the browser's language, in its direction, on a board laid out as the game's: in
# Chromium whose preferred languages are Swedish (which the page does not carry), then Brazilian
# Portuguese, the page says it is in Brazilian Portuguese (<html lang="pt-BR">, left to right);
# with Arabic first it is in Arabic, right to left (<html lang="ar" dir="rtl">, which the grid,
# the turn label and the live region take), and the grid's first cell is still row 1, column 1
# at the top left, with column 2 to its right; with Traditional Chinese first, which it does not
# carry, then Chinese, it is in Simplified Chinese. In each, its grid, its cells and its live
# region (whose turn it is at the start, then the message after a pawn is picked and after it is
# moved, by keys) hold the words the front end says in that language (spoken_words --language).
# Usage: language_test.py SPOKEN_WORDS PAGE CHROMIUM CHROMEDRIVER
import pathlib
import subprocess
import sys

sys.dont_write_bytecode = True  # the tests leave nothing in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import engines  # noqa: E402
from web_support import check_errors, fail, main as run_test, need, wait_first_frame  # noqa: E402

# The browser's languages, the catalogue the page should choose, the tag it then gives itself and
# the direction its words run in.
CASES = [("sv,pt-BR,fr,en", "pt_BR", "pt-BR", "ltr"),
         ("ar-EG,fr", "ar", "ar", "rtl"),
         ("zh-TW,zh,en", "zh_CN", "zh-CN", "ltr")]
# Green picks its pawn at row 1, column 1, and clones it to row 2, column 2.
ACTS = [(" ",), ("ArrowDown", "ArrowRight", "Enter")]
# The direction of what the page says and names, and where its first two cells lie on the screen.
LAID_OUT = """
  const direction = function(selector) {
    return getComputedStyle(document.querySelector(selector)).direction;
  };
  const cells = document.querySelectorAll('[role=gridcell]');
  return {lang: document.documentElement.lang,
          directions: ['[role=grid]', '[role=gridcell]', '[role=img]', '[role=status]'].map(direction),
          first: cells[0].getBoundingClientRect().toJSON(),
          second: cells[1].getBoundingClientRect().toJSON()};
"""


def spoken(program, catalogue, *keys):
    """What the front end says in the page's language after the keys: the board's name, whose
    turn it is, the cells' names and the last key's message."""
    lines = subprocess.run([program, "--language", catalogue, *keys], check=True,
                           capture_output=True, text=True).stdout.splitlines()
    fields = {}
    for line in lines:
        kind, *rest = line.split("\t")
        fields[kind] = rest
    return {"grid": fields["board"][0], "turn": fields["turn"][0], "cells": fields["names"],
            "message": fields["act"][2] if "act" in fields else fields["greeting"][0]}


def check(program, url, chromium, chromedriver, languages, catalogue, tag, direction):
    """Opens the page with the browser's `languages` and checks it speaks `catalogue`; returns
    what it said last."""
    engine = engines.Chromium(chromium, chromedriver, languages=languages)
    try:
        engine.open(url, 1, False)
        wait_first_frame(engine, 1)
        told = engine.script("return navigator.languages")
        if told != languages.split(","):
            fail("the browser was given the languages %s but has %r" % (languages, told))
        laid = engine.script(LAID_OUT)
        if laid["lang"] != tag or laid["directions"] != [direction] * 4:
            fail("with the languages %s the page's language is %r and the grid's, a cell's, the "
                 "turn label's and the live region's directions %r, not %r and %s"
                 % (languages, laid["lang"], laid["directions"], tag, direction))
        first, second = laid["first"], laid["second"]
        if not (first["left"] < second["left"] and first["top"] == second["top"]):
            fail("with the languages %s the grid's first cell is at %r and its second at %r: the "
                 "board is mirrored" % (languages, first, second))
        played = ()
        expected = spoken(program, catalogue)
        for keys in [()] + ACTS:
            if keys:
                engine.keys(keys)
                played += keys
                expected = spoken(program, catalogue, *played)
            what = "after %s" % " ".join(repr(key) for key in played) if played else "at the start"
            what += " with %s" % languages
            engines.wait_for("the live region to say %r %s" % (expected["message"], what),
                             lambda: engine.accessibility()["live"].rstrip("\u00a0")
                             == expected["message"])
            tree = engine.accessibility()
            for key in ("grid", "cells"):
                if tree[key] != expected[key]:
                    fail("%s the %s is %r, not %r" % (what, key, tree[key], expected[key]))
        check_errors(engine)
    finally:
        engine.quit()
    return expected


def main(program, page, chromium, chromedriver):
    url = pathlib.Path(need(page)).resolve().as_uri()
    said = []
    for languages, catalogue, tag, direction in CASES:
        expected = check(program, url, chromium, chromedriver, languages, catalogue, tag,
                         direction)
        said.append("with %s the page speaks %s (%s): %r" % (languages, tag, direction,
                                                              expected["message"]))
    print("language_test: " + "; ".join(said))


run_test(main)
