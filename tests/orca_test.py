#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The game as a blind player hears it: Debian's own screen reader, Orca, with its default
settings, speaks what each key did: a pawn selected, the cells a move took by row and column, whose
turn comes next, and on Down the cell the cursor moved onto before any other cell.

Orca's speech goes through speech-dispatcher, as on a desktop, but to a synthesizer of the test's
own: speech-dispatcher's generic module runs a shell command for every utterance, and the command
here appends the utterance's text to a file instead of sounding it. What Orca speaks is read from
that file; Orca's debug log is kept beside it and shown when a check fails.
Runs the real plimo on an X server of its own (from xvfb-run) and must itself run on a D-Bus
session bus of its own, on which the AT-SPI bus (at-spi2-core) is started on demand. Everything
Orca and speech-dispatcher write (their settings, logs, sockets) goes to a temporary folder that
stands in for the home folder, and GSettings are kept in memory. Keys are typed with xdotool.
Usage: GSETTINGS_BACKEND=memory xvfb-run -a dbus-run-session -- /usr/bin/python3 orca_test.py PLIMO
"""

import atexit
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

PLIMO = sys.argv[1]

# The programs the test started, stopped however it ends, and its scratch folder.
started = []
scratch = tempfile.mkdtemp(prefix="orca_test.")


@atexit.register
def stop_started():
    for process in reversed(started):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    if not os.environ.get("ORCA_TEST_KEEP"):
        shutil.rmtree(scratch, ignore_errors=True)


def path(*parts):
    return os.path.join(scratch, *parts)


def fail(message):
    print("orca_test: " + message, file=sys.stderr)
    print("orca_test: Orca spoke, in order:", file=sys.stderr)
    for line in spoken():
        print("    " + line, file=sys.stderr)
    try:
        with open(path("orca-debug.log"), encoding="utf-8", errors="replace") as log:
            tail = log.readlines()[-80:]
        print("orca_test: the end of Orca's debug log:", file=sys.stderr)
        sys.stderr.writelines("    " + line for line in tail)
    except OSError:
        pass
    sys.exit(1)


def spoken():
    """Every utterance Orca has handed to speech so far, in order, its white space made single."""
    try:
        with open(path("spoken.txt"), encoding="utf-8", errors="replace") as heard:
            records = heard.read().split("\x1e")
    except FileNotFoundError:
        return []
    # The last record is what follows the last separator: empty, or an utterance being written.
    return [" ".join(record.split()) for record in records[:-1]]


def wait_spoken(what, condition, since=0, seconds=30):
    """Waits until condition(utterances spoken after the first `since`) holds and returns them;
    fails naming `what` if it never does."""
    deadline = time.monotonic() + seconds
    while True:
        heard = spoken()[since:]
        if condition(heard):
            return heard
        if time.monotonic() > deadline:
            fail("timed out waiting for Orca to speak " + what)
        for process in started:
            if process.poll() is not None:
                fail("%s ended with status %d" % (process.args[0], process.returncode))
        time.sleep(0.05)


# What Orca must say after each act (frontend/words.h composes it), part after part. Orca or
# speech-dispatcher may split a message into utterances at its sentences.
START_TURN = "Green to play"
SELECTION = ("Selected: clone to 3 cells, jump to 5 cells.",)
FIRST_MOVE = ("Green jumped from row 1, column 1 to row 3, column 3.",
              "Took the hole at row 4, column 4.", "Blue to play.")
BLUE_SELECTION = SELECTION
SECOND_MOVE = ("Blue jumped from row 1, column 7 to row 3, column 5.",
               "Took from green: row 4, column 4.", "Purple to play.")

CELL = re.compile(r"row [1-7], column [1-7]")


def has(heard, *parts):
    """Whether the parts were heard, in their order."""
    text, at = " ".join(heard), 0
    for part in parts:
        at = text.find(part, at)
        if at < 0:
            return False
        at += len(part)
    return True


def first(heard, part):
    """The index of the first utterance holding `part`."""
    return next(index for index, utterance in enumerate(heard) if part in utterance)


def first_cell(heard):
    """The first cell named in what was heard ("row R, column C"), or None."""
    for utterance in heard:
        found = CELL.search(utterance)
        if found:
            return found.group(0)
    return None


def orca_version():
    return subprocess.run(["orca", "--version"], capture_output=True, text=True,
                          check=False).stdout.strip()


class Game:
    """The game's window, driven by xdotool."""

    def __init__(self, env):
        self.env = env
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                "^Form1$"], env=env, check=True, capture_output=True, text=True)
        self.window = found.stdout.split()[0]

    def act(self, what, command, condition):
        """Runs an xdotool command on the window and waits until what Orca speaks after it meets
        the condition; returns what was heard after it."""
        since = len(spoken())
        if command[0] == "key":
            command = ["key", "--delay", "50", *command[1:]]
        else:
            command = [*command, self.window]
        subprocess.run(["xdotool", *command], env=self.env, check=True,
                       stdout=subprocess.DEVNULL)
        return wait_spoken(what, condition, since)


def setting_up():
    """The environment every program of the test runs in: a home folder of the test's own."""
    env = dict(os.environ)
    for name, folder in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                         ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                         ("XDG_STATE_HOME", "state"), ("XDG_RUNTIME_DIR", "run")):
        os.makedirs(path(folder), mode=0o700)
        env[name] = path(folder)
    for variable in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_SCALE_FACTOR", "WAYLAND_DISPLAY",
                     "SPEECHD_ADDRESS", "SPEECHD_HOST", "SPEECHD_PORT"):
        env.pop(variable, None)
    env["GSETTINGS_BACKEND"] = "memory"
    return env


def write_speech_config():
    """speech-dispatcher's settings: one synthesizer, the generic module, whose command appends
    each utterance to spoken.txt. speech-dispatcher hands the command the text in $DATA, made safe
    to stand between single quotes."""
    config = path("config", "speech-dispatcher")
    os.makedirs(os.path.join(config, "modules"))
    with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as conf:
        conf.write('AddModule "file" "sd_generic" "file.conf"\n'
                   'DefaultModule file\n'
                   'DefaultLanguage "en"\n'
                   'AudioOutputMethod "alsa"\n'
                   'LogLevel 3\n')
    with open(os.path.join(config, "modules", "file.conf"), "w", encoding="utf-8") as conf:
        conf.write("GenericExecuteSynth \"printf '%%s\\\\036' \\'$DATA\\' >> %s\"\n"
                   'AddVoice "en" "MALE1" "default"\n'
                   'GenericLanguage "en" "en" "utf-8"\n' % path("spoken.txt"))
    # speech-dispatcher opens a sound device for every synthesizer, even one that never plays:
    # ALSA's null device, which takes everything and sounds nothing.
    with open(path("home", ".asoundrc"), "w", encoding="utf-8") as asoundrc:
        asoundrc.write("pcm.!default { type null }\n")
    return config


def enable_accessibility():
    """Switches the session's accessibility on, as a screen reader's desktop does: the AT-SPI
    bus's IsEnabled property. Setting it starts the bus launcher."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


def main():
    if not os.environ.get("DISPLAY"):
        fail("no X display: run under xvfb-run")
    for tool in ("orca", "speech-dispatcher", "xdotool"):
        if not shutil.which(tool):
            fail("%s is missing: bash scripts/deps.sh test installs it" % tool)
    env = setting_up()
    config = write_speech_config()
    socket = path("run", "speechd.sock")
    enable_accessibility()

    # speech-dispatcher first, on a socket of the test's own, which Orca is pointed at.
    with open(path("state", "speech-dispatcher.out"), "w", encoding="utf-8") as out:
        started.append(subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--config-dir", config,
             "--communication-method", "unix_socket", "--socket-path", socket,
             "--log-dir", path("state"), "--timeout", "0"],
            env=env, stdout=out, stderr=subprocess.STDOUT))
    deadline = time.monotonic() + 30
    while not os.path.exists(socket):
        if time.monotonic() > deadline or started[-1].poll() is not None:
            fail("speech-dispatcher did not open its socket")
        time.sleep(0.05)
    env["SPEECHD_ADDRESS"] = "unix_socket:" + socket

    started.append(subprocess.Popen(
        ["orca", "--user-prefs", path("orca"), "--debug-file", path("orca-debug.log")],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    wait_spoken("that it started", lambda heard: heard)

    env["QT_QPA_PLATFORM"] = "xcb"
    started.append(subprocess.Popen([PLIMO], env=env))
    game = Game(env)

    # The window gets the focus: Orca reads the cursor's cell, then whose turn it is.
    heard = game.act("the turn at the start", ["windowfocus", "--sync"],
                     lambda heard: has(heard, START_TURN))
    cell = first_cell(heard)
    if cell != "row 1, column 1":
        fail("the first cell heard at the start is %r, not row 1, column 1" % cell)
    if first(heard, START_TURN) < first(heard, "row 1, column 1"):
        fail("the turn was heard before the cell with the focus")

    # Green picks its pawn, then walks right and down: the cell moved onto comes before any other
    # cell (a reading of the whole row would start at column 1).
    game.act("the selection", ["key", "space"], lambda heard: has(heard, *SELECTION))
    game.act("the cursor on row 1, column 2", ["key", "Right"],
             lambda heard: has(heard, "row 1, column 2"))
    heard = game.act("the cell moved onto", ["key", "Down"],
                     lambda heard: first_cell(heard) is not None)
    if first_cell(heard) != "row 2, column 2":
        fail("after Down the first cell heard is %r, not row 2, column 2" % first_cell(heard))

    # Green jumps to row 3, column 3 and takes the hole beside it; blue plays next.
    game.act("the cursor on the landing cell", ["key", "Down", "Right"],
             lambda heard: has(heard, "row 3, column 3"))
    game.act("the first move", ["key", "Return"], lambda heard: has(heard, *FIRST_MOVE))

    # Blue picks its pawn at row 1, column 7 and jumps to row 3, column 5, taking back the hole
    # (green's since the first move); purple plays next.
    game.act("the cursor on blue's pawn", ["key", "Up", "Up", "Right", "Right", "Right", "Right"],
             lambda heard: has(heard, "row 1, column 7"))
    game.act("blue's selection", ["key", "space"], lambda heard: has(heard, *BLUE_SELECTION))
    game.act("the cursor on blue's landing cell", ["key", "Down", "Down", "Left", "Left"],
             lambda heard: has(heard, "row 3, column 5"))
    game.act("the second move", ["key", "Return"], lambda heard: has(heard, *SECOND_MOVE))
    print("orca_test: what Orca spoke, in order:")
    for utterance in spoken():
        print("    " + utterance)
    print("orca_test: Orca %s spoke the turn at the start, a selection, the cell moved onto first, "
          "two moves with their captures and the next player" % orca_version())


if __name__ == "__main__":
    main()
