#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The manual page quotes what a screen reader hears word for word, in every language: each
example it sets in italics (a cell's name, what a cell holds, the message after an act, whose turn
it is) is what the game itself says in that page's language, so that a translation of the page
cannot drift from the game's own catalogue.

The game's words come from spoken_words (the front end with its built-in catalogues), over two
short games that meet every example the page gives: a pawn picked, clones and jumps, cells taken
from a player and the hole, a player left with no pawn, and a movable pawn in the middle of the
top rows. The pages are rendered by groff, which marks italics by overstriking; an example counts
as said when it is a whole sentence or run of sentences of something said, or a part of one that
stands between word boundaries (a cell's content after its place). Japanese and Chinese put no
spaces between words, so next to one of their characters any place is a word boundary; sentences
end with their own stops too ("。", Arabic's "؟"), and the marks that set the direction of
right-to-left text, which neither a reader nor a voice shows, are left out of the comparison.

Usage: man_examples_test.py SPOKEN_WORDS en=PAGE [LL=PAGE...]
"""

import re
import subprocess
import sys
import unicodedata

# Cells clicked in turn from the start: a full round of moves ending in green's jump that takes
# two of blue's pawns and the hole; green's jump to row 2, column 3, after which that pawn is named
# as one that can move; and a whole game to its end, in which a pawn that cannot move is picked.
GAMES = [
    "0 1 6 11 48 46 42 44 1 8 11 9 46 45 0 16".split(),
    "0 9 6 5 48 47 42 43".split(),
    ("0 1 6 13 48 33 42 36 1 8 13 18 33 32 42 29 1 15 18 17 32 40 36 42 15 21 24 30 32 46 "
     "42 44 15 14 18 2 40 48 36 42 14 1 29 31 33 27 42 28 15 16 30 43 27 25 28 29 2 18 43 "
     "30 48 34 21 9 18 19 44 38 40 41 9 22 18 11 24 10 41 32 28 14 0 7 10 24 34 39 22 21 "
     "19 13 30 37 39 23 21 35 1 9 18 26 46 34 36 42 6 5 37 43 22 28 14 2 11 10 42 32 27 40 "
     "41 8 14 17 3 19 12 33 17 15 21 3 4 38 45 34 47 12 20 45 46 41 39 27 32 47 41 25 33 "
     "47 48 26 27 18 34 5 18 6 5").split(),
]
# Fewer examples than this found on a page means the page could not be read, not that it agrees.
FEWEST_EXAMPLES = 8


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


# The marks of direction: left-to-right and right-to-left marks, embeddings and isolates.
DIRECTION_MARKS = dict.fromkeys([0x200E, 0x200F, 0x061C, *range(0x202A, 0x202F),
                                 *range(0x2066, 0x206A)])
# What ends a sentence, followed by a space or, in Japanese and Chinese, by nothing.
STOPS = ".!?؟"
WIDE_STOPS = "。！？"


def normal(text):
    """Text with the differences typesetting makes undone: groff's hyphen and apostrophe glyphs
    and no-break spaces made plain, the marks of direction left out, and every run of white space
    one space, none next to a wide stop."""
    text = unicodedata.normalize("NFC", text)
    text = text.translate({0x2010: "-", 0x2011: "-", 0x2212: "-", 0x00A0: " ", 0x202F: " ",
                           **DIRECTION_MARKS})
    text = re.sub(r"\s+", " ", text).strip()
    return re.sub(r" ?([%s]) ?" % WIDE_STOPS, r"\1", text)


def said(spoken_words, language):
    """Everything the game says over the games above, in `language`."""
    texts = []
    for game in GAMES:
        run = subprocess.run([spoken_words, "--language", language] + game, capture_output=True,
                             text=True)
        if run.returncode != 0:
            fail("spoken_words --language %s: %s" % (language, run.stderr.strip()))
        for line in run.stdout.splitlines():
            kind, _, rest = line.partition("\t")
            fields = rest.split("\t")
            if kind in ("board", "greeting", "turn", "names"):
                texts += fields
            elif kind == "act" and len(fields) == 3:
                texts += fields[1:]
            else:
                fail("spoken_words printed a line it should not: %r" % line)
    return [normal(text) for text in texts if text]


def examples(page):
    """The runs of italic text of a manual page as groff renders it, without quotation marks."""
    run = subprocess.run(["groff", "-k", "-man", "-Tutf8", "-P-c", "-rLL=5000n", "-rHY=0",
                          page], capture_output=True)
    if run.returncode != 0:
        fail("groff %s: %s" % (page, run.stderr.decode(errors="replace").strip()))
    # The first and the last line are the page's heading and footing, which some groff releases
    # set partly in italics; the examples are in the lines between.
    lines = run.stdout.decode("utf-8").strip().splitlines()
    if len(lines) < 3:
        fail("groff made %d lines of %s" % (len(lines), page))
    rendered = "\n".join(lines[1:-1])
    # An italic character is an underscore, a backspace and the character (a bold underscore
    # looks the same, and is left out); the spaces between italic words are plain.
    italic = r"_\x08[^\x08_]"
    runs = re.findall(r"%s(?:(?:%s| +)*%s)?" % (italic, italic, italic), rendered)
    quotes = "\"'“”„«»‹›‘’‚「」『』 \u00a0\u202f"
    return [normal(re.sub(r"_\x08", "", found)).strip(quotes) for found in runs]


def unspaced(char):
    """Whether `char` is of a script written without spaces between words: kana, CJK ideographs
    and their punctuation."""
    return "\u3000" <= char <= "\u9fff" or "\uf900" <= char <= "\ufaff" or "\uff00" <= char <= "\uffef"


def boundary(before, after):
    return not before.isalnum() or not after.isalnum() or unspaced(before) or unspaced(after)


def word_boundary(text, start, end):
    return ((start == 0 or boundary(text[start - 1], text[start])) and
            (end == len(text) or boundary(text[end - 1], text[end])))


def is_said(example, texts):
    """Whether `example` is said: at a sentence's start when it ends one, otherwise anywhere
    between word boundaries."""
    ends_sentence = example[-1] in STOPS + WIDE_STOPS
    for text in texts:
        start = text.find(example)
        while start >= 0:
            end = start + len(example)
            starts_sentence = (start == 0 or text[start - 1] in WIDE_STOPS or
                               (text[start - 1] == " " and text[start - 2] in STOPS))
            if word_boundary(text, start, end) and (starts_sentence or not ends_sentence):
                return True
            start = text.find(example, start + 1)
    return False


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    spoken_words = sys.argv[1]
    failures = []
    for argument in sys.argv[2:]:
        language, _, page = argument.partition("=")
        texts = said(spoken_words, language)
        found = examples(page)
        before = len(failures)
        if len(found) < FEWEST_EXAMPLES:
            fail("%s: only %d examples in italics (%r): the page was not read right"
                 % (page, len(found), found))
        for example in found:
            if not is_said(example, texts):
                failures.append("%s: the page quotes %r, which the game never says" %
                                (language, example))
        wrong = len(failures) - before
        print("%s: %d examples, %s" % (language, len(found),
                                        "%d never said" % wrong if wrong else "all said by the game"))
    if failures:
        fail("\n".join(failures))


main()
