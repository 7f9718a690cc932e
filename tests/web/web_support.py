# SPDX-License-Identifier: MIT
# What the browser edition's tests share: failing with the test's own name, the page's presence,
# the desktop half's answers (web_check), opening the page and waiting for its first frame,
# screenshots compared with what the window draws, where the front end lays the squares out in a
# space, a few chosen taps checked against the front end's names for the cells, and the browser's
# report of errors.
import os
import pathlib
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the tests leave nothing in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import engines  # noqa: E402


def fail(message):
    """Ends the test, saying why, under the name of the test's script."""
    sys.exit("%s: %s" % (pathlib.Path(sys.argv[0]).stem, message))


def need(path):
    """Fails unless the browser build wrote `path`."""
    if not os.path.exists(path):
        fail("%s is missing: build it first with bash scripts/web.sh" % path)
    return path


def web_check(program, *args):
    """The lines web_check prints for `args`."""
    return subprocess.run([program, *map(str, args)], check=True, capture_output=True,
                          text=True).stdout.splitlines()


def canvas_size(engine):
    return engine.script("const c = document.getElementById('board'); return [c.width, c.height]")


def wait_first_frame(engine, ratio, width=engines.WIDTH, height=engines.HEIGHT):
    """Waits until the page has drawn its first frame over a space of `width` x `height` CSS
    pixels at `ratio` (it sizes its canvas in the task that draws it) and has made its board (in a
    task after its first frame)."""
    device = [round(width * float(ratio)), round(height * float(ratio))]
    engines.wait_for("the first frame at %sx%s, ratio %s" % (width, height, ratio),
                     lambda: canvas_size(engine) == device and engine.script(engines.BOARD_MADE))
    engine.shown()


class Shots:
    """Screenshots of the client area kept in a scratch folder as 0.png (the start), 1.png, ...,
    then compared with what the window draws for the same game (web_check compare)."""

    def __init__(self, engine):
        self.engine = engine
        self.folder = tempfile.TemporaryDirectory()

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.folder.cleanup()

    def shoot(self, step):
        pathlib.Path(self.folder.name, "%d.png" % step).write_bytes(self.engine.screenshot())

    def compare(self, program, seed, ratio, clicks=None, keys=False, what=""):
        """Fails unless every screenshot is what the window draws at `ratio` for the seeded game
        (its first `clicks` clicks or acts, or the whole game)."""
        args = [program, "compare", str(seed), self.folder.name]
        args += [str(clicks)] if clicks else []
        args += ["keys"] if keys else []
        compared = subprocess.run(args, env=dict(os.environ, QT_QPA_PLATFORM="offscreen",
                                                 QT_SCALE_FACTOR=str(ratio)))
        if compared.returncode != 0:
            fail("the page does not show what the window draws (%s, seed %s, ratio %s%s)"
                 % (self.engine.name, seed, ratio, ", " + what if what else ""))


# Green picks its corner pawn and jumps two cells on; blue picks its corner pawn and clones.
TAPS = [0, 16, 6, 12]
# What the page shows, read in one call: the space, the page's scrolling extent, the grid's and
# the cells' and the turn label's rectangles in CSS pixels, the cells' names, the focused cell.
READ = """
const rect = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
const grid = document.querySelector('[role=grid]');
const cells = Array.from(document.querySelectorAll('[role=gridcell]'));
return {space: [innerWidth, innerHeight],
        scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
        grid: rect(grid), cells: cells.map(rect), turn: rect(document.querySelector('[role=img]')),
        names: cells.map((c) => c.getAttribute('aria-label')),
        focused: cells.indexOf(document.activeElement)};
"""


class Layout:
    """Where the front end lays the squares out in a space (web_check layout), device pixels."""

    def __init__(self, program, width, height, ratio):
        facts = {line.split()[0]: line.split()[1:] for line in
                 web_check(program, "layout", width, height, ratio)}
        self.ratio = ratio
        self.side = int(facts["side"][0])
        self.board = tuple(map(int, facts["board"]))
        self.panel = tuple(map(int, facts["panel"]))
        self.panel_side = int(facts["panel_side"][0])
        self.mark = tuple(map(int, facts["mark"]))

    def cell(self, cell):
        """A board cell's rectangle, in device pixels."""
        return (self.board[0] + cell % 7 * self.side, self.board[1] + cell // 7 * self.side,
                self.side, self.side)

    def css(self, rect):
        return [value / self.ratio for value in rect]

    def points(self, cell, number):
        """Where the `number`th tap on `cell` lands, in CSS pixels: at its centre, or a device
        pixel and a half inside its top left or bottom right corner, by turns."""
        x, y, side, _ = self.cell(cell)
        inset = [side / 2, 1.5, side - 1.5][number % 3]
        return ((x + inset) / self.ratio, (y + inset) / self.ratio)


def expected_names(program):
    """The cells' names after each of TAPS, from the front end (web_check names)."""
    return [line.split("\t") for line in web_check(program, "names", *TAPS)]


def tap(engine, layout, number, touch):
    """Taps (or clicks) the cell of TAPS[number] where `layout` draws it."""
    engine.click(*layout.points(TAPS[number], number), touch)


def check_names(engine, expected, number, name, taps=TAPS):
    """Fails unless the cells' names are the front end's after the taps up to taps[number]."""
    names = engine.script(READ)["names"]
    if names != expected[number]:
        wrong = next(i for i in range(49) if names[i] != expected[number][i])
        fail("%s: after the tap on cell %d (tap %d) cell %d is %r, not %r"
             % (name, taps[number], number + 1, wrong, names[wrong], expected[number][wrong]))


def check_errors(engine):
    """Fails if the browser reported an error."""
    errors = engine.errors()
    if errors:
        fail("the browser reported:\n" + "\n".join(errors))


def main(run):
    """Runs run(*arguments) and turns an engine's failure into the test's."""
    try:
        run(*sys.argv[1:])
    except engines.EngineError as error:
        fail(str(error))
