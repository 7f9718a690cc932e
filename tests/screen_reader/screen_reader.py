# SPDX-License-Identifier: MIT
"""What the screen-reader tests (atspi_test.py, orca_test.py) share: the programs they start,
stopped however the test ends; the failure report; waiting, with a bound, for what they wait on;
the session's accessibility switch; the environment the game runs in; xdotool; and the words the
game should say, from the front end the window and the page share (the spoken_words program).

Each test runs the real plimo on an X server of its own (from xvfb-run), on a D-Bus session bus of
its own on which the AT-SPI bus (at-spi2-core) is started on demand, with GSettings kept in
memory, so that switching accessibility on stays inside that session.
"""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
sys.dont_write_bytecode = True  # nothing written beside the tools
import waiting  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

# The test's name, which its messages begin with.
TEST = os.path.splitext(os.path.basename(sys.argv[0]))[0]

# The programs the test started and expects to keep running, stopped however it ends; the
# folders removed once they have stopped; and what a failure reports besides its message.
started = []
folders = []
reports = []


def stop(process):
    """Ends a program the test started, and stops expecting it to run."""
    if process in started:
        started.remove(process)
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


@atexit.register
def stop_started():
    for process in reversed(list(started)):
        stop(process)
    for folder in folders:
        shutil.rmtree(folder, ignore_errors=True)


def scratch_folder():
    """A folder for what the programs write, removed at the end unless the environment variable
    named after the test (ORCA_TEST_KEEP for orca_test) is set."""
    folder = tempfile.mkdtemp(prefix=TEST + ".")
    if not os.environ.get(TEST.upper() + "_KEEP"):
        folders.append(folder)
    return folder


def start(args, **options):
    """Starts a program that must run until the test stops it: one that ends sooner fails the
    test at the next wait."""
    process = subprocess.Popen(args, **options)
    started.append(process)
    return process


def say(message):
    print("%s: %s" % (TEST, message), file=sys.stderr)


def fail(message):
    say(message)
    for report in reports:
        report()
    sys.exit(1)


def wait_until(what, condition, seconds=30, step=lambda: time.sleep(0.05), or_else=None):
    """Calls step() until condition() gives something true, and returns that; fails naming `what`
    if a program the test started ends meanwhile, or if that takes more than `seconds` (then
    returns or_else() instead, if given)."""
    def checked():
        result = condition()
        if not result:
            for process in started:
                if process.poll() is not None:
                    fail("%s ended with status %d while waiting for %s"
                         % (os.path.basename(process.args[0]), process.returncode, what))
        return result

    def timed_out(what):
        return or_else() if or_else else fail("timed out waiting for " + what)

    return waiting.wait_for(what, checked, seconds, timed_out, step)


def require_display():
    if not os.environ.get("DISPLAY"):
        fail("no X display: run under xvfb-run")


def enable_accessibility():
    """Switches the session's accessibility on, as a desktop's setting or a screen reader does:
    the AT-SPI bus's IsEnabled property. Setting it starts the bus launcher. Qt reads it when it
    starts, on every release, so it is set before the game starts (Qt's own switch, the
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON variable, is meant for clients that do not set it)."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


def game_environment(env=None):
    """The environment the game runs in: the given one (the test's own by default) on X, without
    the switches and scales a developer's shell may carry."""
    env = dict(os.environ if env is None else env, QT_QPA_PLATFORM="xcb")
    for variable in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_SCALE_FACTOR", "WAYLAND_DISPLAY"):
        env.pop(variable, None)
    return env


def xdotool(env, *args):
    """Runs xdotool and returns what it printed."""
    return subprocess.run(["xdotool", *args], env=env, check=True, capture_output=True,
                          text=True).stdout


# The X names (keysyms) of the keys the tests type, which they name as the front end's one key
# table does (frontend/keys.h: the names a browser gives them).
KEYSYMS = {"ArrowLeft": "Left", "ArrowRight": "Right", "ArrowUp": "Up", "ArrowDown": "Down",
           "Tab": "Tab", " ": "space", "Enter": "Return"}


def type_keys(env, keys, delay):
    """Types the keys into the window with the focus, `delay` milliseconds apart."""
    xdotool(env, "key", "--delay", str(delay), *(KEYSYMS[key] for key in keys))


class Said:
    """What the game should say at one moment: whose turn it is, the 49 cell names and, after an
    act, the name of the cell with the cursor and the act's message."""

    def __init__(self, turn, names, cursor=None, message=""):
        self.turn, self.names, self.cursor, self.message = turn, names, cursor, message

    def sentences(self):
        """The message's sentences, in order: a screen reader may speak them as utterances of
        their own."""
        parts, sentence = [], []
        for word in self.message.split():
            sentence.append(word)
            if word.endswith("."):
                parts.append(" ".join(sentence))
                sentence = []
        return parts + ([" ".join(sentence)] if sentence else [])


class Words:
    """The words of a game played by acts from the start (keys by name, or cell indexes for
    presses), as the front end gives them (spoken_words, whose path the test is
    given), in English or in a language built into it ("de")."""

    def __init__(self, program, language="en"):
        self.program, self.language = program, language
        self.board = None
        self.greeting = self.script()[0]

    def script(self, *acts):
        """What is said at the start and after each act: the greeting, then a Said for the start
        and one for each act."""
        run = subprocess.run([self.program, "--language", self.language, *acts],
                             capture_output=True, text=True, check=False)
        if run.returncode != 0:
            fail("spoken_words %s failed: %s" % (" ".join(acts), run.stderr.strip()))
        greeting, said, act = None, [], None
        for line in run.stdout.splitlines():
            kind, *fields = line.split("\t")
            if kind == "board" and len(fields) == 1:
                self.board = fields[0]
            elif kind == "greeting" and len(fields) == 1 and greeting is None:
                greeting = fields[0]
            elif kind == "act" and len(fields) == 3:
                act = fields
            elif kind == "turn" and len(fields) == 1:
                turn = fields[0]
            elif kind == "names" and len(fields) == 49:
                said.append(Said(turn, fields, *(act[1:] if act else ())))
            else:
                fail("cannot read spoken_words's line %r" % line)
        if greeting is None or len(said) != len(acts) + 1:
            fail("spoken_words gave %d states and %s greeting for %d acts"
                 % (len(said), "a" if greeting is not None else "no", len(acts)))
        return [greeting] + said

    def after(self, *acts):
        """What is said after the acts, played from the start."""
        return self.script(*acts)[-1]
