#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Takes the README's screenshots of the browser edition on a phone held upright and on its side and
# on a tablet: build/web/plimo.html opened in Chromium as those devices' browsers show it (mobile
# emulation at a device pixel ratio of 1, which keeps the files small), after the same few moves,
# written into the folder given (docs/ for the README).
# Usage: tools/web_screenshots.py FOLDER   (after bash scripts/web.sh)
import base64
import pathlib
import sys

root = pathlib.Path(__file__).resolve().parent.parent
sys.dont_write_bytecode = True
import engines  # noqa: E402

PAGE = root / "build" / "web" / "plimo.html"
SHOTS = [("phone-upright.png", 390, 844), ("phone-side.png", 844, 390), ("tablet.png", 1180, 820)]
# Green clones, blue jumps, red picks a pawn: the board mid-move with its rings showing.
CELLS = [0, 8, 6, 18, 42]


def main(folder):
    if not PAGE.exists():
        sys.exit("web_screenshots: %s is missing: build it first with bash scripts/web.sh" % PAGE)
    engine = engines.Chromium("/usr/bin/chromium", "/usr/bin/chromedriver")
    try:
        for name, width, height in SHOTS:
            engine.open(PAGE.as_uri(), 1, True, size=(width, height), mobile=True)
            engines.wait_for("the first frame", lambda: engine.script(
                "return document.getElementById('board').width") == width)
            for cell in CELLS:
                engine.script("document.querySelectorAll('[role=gridcell]')[%d].click()" % cell)
            shot = engine.cdp("Page.captureScreenshot", {"format": "png"})
            pathlib.Path(folder, name).write_bytes(base64.b64decode(shot["data"]))
            print("web_screenshots: wrote %s" % pathlib.Path(folder, name))
    finally:
        engine.quit()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: web_screenshots.py FOLDER")
    main(sys.argv[1])
