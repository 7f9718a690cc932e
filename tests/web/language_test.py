#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The page speaks the browser's language: in Chromium whose preferred languages are Japanese
# (which the page does not carry), then Brazilian Portuguese, then French, the page says it is in
# Brazilian Portuguese (<html lang="pt-BR">), and its grid, its cells and its live region (whose
# turn it is at the start, then the message after a pawn is picked and after it is moved, by keys)
# hold the words the front end says in that language (spoken_words --language pt_BR).
# Usage: language_test.py SPOKEN_WORDS PAGE CHROMIUM CHROMEDRIVER
import pathlib
import subprocess
import sys

sys.dont_write_bytecode = True  # the tests leave nothing in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import engines  # noqa: E402
from web_support import check_errors, fail, main as run_test, need, wait_first_frame  # noqa: E402

LANGUAGES = "ja,pt-BR,fr,en"
# The catalogue the page should choose, and the tag it then gives itself.
CATALOGUE, TAG = "pt_BR", "pt-BR"
# Green picks its pawn at row 1, column 1, and clones it to row 2, column 2.
ACTS = [(" ",), ("ArrowDown", "ArrowRight", "Enter")]


def spoken(program, *keys):
    """What the front end says in the page's language after the keys: the board's name, whose
    turn it is, the cells' names and the last key's message."""
    lines = subprocess.run([program, "--language", CATALOGUE, *keys], check=True,
                           capture_output=True, text=True).stdout.splitlines()
    fields = {}
    for line in lines:
        kind, *rest = line.split("\t")
        fields[kind] = rest
    return {"grid": fields["board"][0], "turn": fields["turn"][0], "cells": fields["names"],
            "message": fields["act"][2] if "act" in fields else fields["greeting"][0]}


def main(program, page, chromium, chromedriver):
    url = pathlib.Path(need(page)).resolve().as_uri()
    engine = engines.Chromium(chromium, chromedriver, languages=LANGUAGES)
    try:
        engine.open(url, 1, False)
        wait_first_frame(engine, 1)
        language = engine.script("return [navigator.languages, document.documentElement.lang]")
        if language != [LANGUAGES.split(","), TAG]:
            fail("with the languages %s the page's language is %r" % tuple(language))
        played = ()
        expected = spoken(program)
        for keys in [()] + ACTS:
            if keys:
                engine.keys(keys)
                played += keys
                expected = spoken(program, *played)
            what = "after %s" % " ".join(repr(key) for key in played) if played else "at the start"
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
    print("language_test: with %s the page speaks French: %r, %r" %
          (LANGUAGES, expected["grid"], expected["message"]))


run_test(main)
