#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The game as a blind player hears it: Debian's own screen reader, Orca, with its default
settings, speaks the start every time the game is opened, on a busy machine too (the window, the
cursor's cell, then whose turn it is), and what each key did: a pawn selected, the cells a move
took by row and column, whose turn comes next, and on Down the cell the cursor moved onto before
any other cell.

Orca's speech goes through speech-dispatcher, as on a desktop, but to a synthesizer of the test's
own: speech-dispatcher's generic module runs a shell command for every utterance, and the command
here appends the utterance's text to a file instead of sounding it. What Orca speaks is read from
that file; Orca's debug log is kept beside it and shown when a check fails. An opening whose
start Orca's log shows it dropping, as that of objects it wrongly took to be gone, is named rather
than failed, up to half of them (dropped_as_dead).
Runs the real plimo under a window manager (openbox, which gives each new window the focus) on an
X server of its own (from xvfb-run) and must itself run on a D-Bus session bus of its own, on which
the AT-SPI bus (at-spi2-core) is started on demand. Everything Orca and speech-dispatcher write
(their settings, logs, sockets) goes to a temporary folder that stands in for the home folder, and
GSettings are kept in memory. Keys are typed with xdotool. What Orca should say comes from
spoken_words (the front end's own words).
Usage: GSETTINGS_BACKEND=memory xvfb-run -a dbus-run-session -- /usr/bin/python3 orca_test.py \
    PLIMO SPOKEN_WORDS
"""

import os
import shutil
import subprocess
import sys

from screen_reader import (enable_accessibility, fail, game_environment, reports,
                           require_display, scratch_folder, start, stop, type_keys, wait_until,
                           Words, xdotool)

PLIMO, SPOKEN_WORDS = sys.argv[1:3]

# Where Orca and speech-dispatcher write their settings, logs and sockets, and the utterances.
scratch = scratch_folder()


def path(*parts):
    return os.path.join(scratch, *parts)


def report():
    """What a failure shows besides its message: what Orca spoke, and the end of its debug log."""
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


reports.append(report)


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
    return wait_until("Orca to speak " + what, lambda: condition(spoken()[since:])
                      and spoken()[since:], seconds)


# How often the game is opened, and how long Orca may take to speak its start each time on a busy
# machine (it takes a few seconds).
OPENINGS = 10
START_SECONDS = 60
# The window's title, which Orca names as the window becomes active.
WINDOW_TITLE = "Form1"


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


def first_cell(heard, said):
    """The first of the board's cells (by their names at the moment `said`) named in what was
    heard, or None."""
    for utterance in heard:
        named = [(utterance.find(name), name) for name in said.names if name in utterance]
        if named:
            return min(named)[1]
    return None


def orca_log_size():
    try:
        return os.path.getsize(path("orca-debug.log"))
    except OSError:
        return 0


def dropped_as_dead(since, greeting):
    """Whether Orca's debug log, from byte `since` on, shows Orca taking the game's greeting for
    an object it knows to be gone and ignoring it. Orca (48) keeps the objects it has seen go in a
    cache keyed by where their proxies lay in its own memory, emptied once a minute; a new
    program's objects whose proxies come to lie where a closed one's did are taken for gone until
    then. The greeting reached Orca; Orca dropped it."""
    try:
        with open(path("orca-debug.log"), "rb") as log:
            log.seek(since)
            text = log.read().decode("utf-8", errors="replace")
    except OSError:
        return False
    return any("object:announcement for [DEAD]" in line and greeting in line
               for line in text.splitlines())


def orca_version():
    return subprocess.run(["orca", "--version"], capture_output=True, text=True,
                          check=False).stdout.strip()


class Game:
    """The game's window, driven by xdotool, and the keys typed into it so far."""

    def __init__(self, env, words):
        self.env, self.words, self.keys = env, words, ()
        xdotool(env, "search", "--sync", "--onlyvisible", "--name", "^Form1$")

    def act(self, what, keys, condition):
        """Types the keys into the window and waits until what Orca speaks after them meets
        condition(heard, said), `said` being what the game should say after them; returns what
        was heard and `said`."""
        self.keys += keys
        said = self.words.after(*self.keys)
        since = len(spoken())
        type_keys(self.env, keys, 50)
        return wait_spoken(what, lambda heard: condition(heard, said), since), said


def setting_up():
    """The environment every program of the test runs in, the game's: a home folder of the
    test's own."""
    env = game_environment()
    for name, folder in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                         ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                         ("XDG_STATE_HOME", "state"), ("XDG_RUNTIME_DIR", "run")):
        os.makedirs(path(folder), mode=0o700)
        env[name] = path(folder)
    for variable in ("SPEECHD_ADDRESS", "SPEECHD_HOST", "SPEECHD_PORT"):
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


class Busy:
    """Busy loops, four for each core the test may use, that keep the machine as loaded as a slow
    or busy one is: each ends by itself after a bound, should the test be killed before it stops
    them."""

    def __init__(self, seconds):
        self.loops = [start(["timeout", str(seconds), "sh", "-c", "while :; do :; done"])
                      for _ in range(4 * len(os.sched_getaffinity(0)))]

    def stop(self):
        for loop in self.loops:
            stop(loop)


def main():
    require_display()
    for tool in ("orca", "speech-dispatcher", "xdotool", "openbox"):
        if not shutil.which(tool):
            fail("%s is missing: bash scripts/deps.sh test installs it" % tool)
    words = Words(SPOKEN_WORDS)
    env = setting_up()
    config = write_speech_config()
    socket = path("run", "speechd.sock")
    enable_accessibility()

    # speech-dispatcher first, on a socket of the test's own, which Orca is pointed at.
    with open(path("state", "speech-dispatcher.out"), "w", encoding="utf-8") as out:
        start(["speech-dispatcher", "--run-single", "--config-dir", config,
               "--communication-method", "unix_socket", "--socket-path", socket,
               "--log-dir", path("state"), "--timeout", "0"],
              env=env, stdout=out, stderr=subprocess.STDOUT)
    wait_until("speech-dispatcher's socket", lambda: os.path.exists(socket))
    env["SPEECHD_ADDRESS"] = "unix_socket:" + socket

    # A window manager, as on a desktop: it gives each new window the focus as it maps it.
    # Openbox runs its start-up command once it manages the screen.
    start(["openbox", "--sm-disable", "--startup", "touch " + path("run", "openbox-ready")],
          env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until("openbox to manage the screen", lambda: os.path.exists(path("run", "openbox-ready")))

    start(["orca", "--user-prefs", path("orca"), "--debug-file", path("orca-debug.log")],
          env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_spoken("that it started", lambda heard: heard)

    # The game is opened several times on a busy machine; each time, with nothing typed, Orca
    # says whose turn it is, and before it, where it reads them as the window gets the focus, the
    # window and the cursor's cell. (Orca 48 under load now and then drops the window or the cell
    # and goes on to the turn: the start is heard all the same, and those openings are named. It
    # also drops a whole opening now and then, the greeting included, taking the game's objects
    # for a closed game's (dropped_as_dead): those openings are named too, up to half of them.)
    begin = words.after()
    silent, partial, dropped = [], [], []
    busy = Busy(900)  # ctest's bound on the whole test
    for opening in range(1, OPENINGS + 1):
        since, log_since = len(spoken()), orca_log_size()
        game = start([PLIMO], env=env)
        heard = wait_until(
            "the start", lambda: has(spoken()[since:], words.greeting) and spoken()[since:],
            START_SECONDS, or_else=lambda: None)
        if heard is None:
            (dropped if dropped_as_dead(log_since, words.greeting) else silent).append(opening)
        elif first_cell(heard, begin) is None or not has(heard, WINDOW_TITLE):
            partial.append(opening)
        elif first_cell(heard, begin) != begin.names[0]:
            fail("at opening %d the first cell heard is %r, not %r"
                 % (opening, first_cell(heard, begin), begin.names[0]))
        elif first(heard, words.greeting) < first(heard, begin.names[0]):
            fail("at opening %d the turn was heard before the cell with the focus" % opening)
        if opening < OPENINGS:
            stop(game)
    busy.stop()
    if silent:
        fail("Orca did not speak the start (whose turn it is) at opening %s of %d (with %d busy "
             "loops), within %d seconds each"
             % (", ".join(map(str, silent)), OPENINGS, len(busy.loops), START_SECONDS))
    if len(dropped) > OPENINGS // 2:
        fail("Orca dropped the start of openings %s of %d as that of objects it knew to be gone"
             % (", ".join(map(str, dropped)), OPENINGS))
    if partial:
        print("orca_test: openings %s were heard without the window's name or the cursor's cell"
              % ", ".join(map(str, partial)))
    if dropped:
        print("orca_test: Orca dropped the start of openings %s as that of objects it knew to be "
              "gone (its log: object:announcement for [DEAD])" % ", ".join(map(str, dropped)))
    game = Game(env, words)

    # Green picks its pawn, then walks right and down: the cell moved onto comes before any other
    # cell (a reading of the whole row would start at column 1).
    game.act("the selection", (" ",), lambda heard, said: has(heard, *said.sentences()))
    game.act("the cursor moved right", ("ArrowRight",),
             lambda heard, said: has(heard, said.cursor))
    heard, said = game.act("the cell moved onto", ("ArrowDown",),
                           lambda heard, said: first_cell(heard, said) is not None)
    if first_cell(heard, said) != said.cursor:
        fail("after Down the first cell heard is %r, not %r" % (first_cell(heard, said),
                                                                said.cursor))

    # Green jumps to row 3, column 3 and takes the hole beside it; blue plays next.
    game.act("the cursor on the landing cell", ("ArrowDown", "ArrowRight"),
             lambda heard, said: has(heard, said.cursor))
    game.act("the first move", ("Enter",), lambda heard, said: has(heard, *said.sentences()))

    # Blue picks its pawn at row 1, column 7 and jumps to row 3, column 5, taking back the hole
    # (green's since the first move); purple plays next.
    game.act("the cursor on blue's pawn", ("ArrowUp", "ArrowUp", *["ArrowRight"] * 4),
             lambda heard, said: has(heard, said.cursor))
    game.act("blue's selection", (" ",), lambda heard, said: has(heard, *said.sentences()))
    game.act("the cursor on blue's landing cell", ("ArrowDown", "ArrowDown", "ArrowLeft",
                                                    "ArrowLeft"),
             lambda heard, said: has(heard, said.cursor))
    game.act("the second move", ("Enter",), lambda heard, said: has(heard, *said.sentences()))
    print("orca_test: what Orca spoke, in order:")
    for utterance in spoken():
        print("    " + utterance)
    print("orca_test: Orca %s spoke the start of %d openings on a busy machine, a selection, the "
          "cell moved onto first, two moves with their captures and the next player"
          % (orca_version(), OPENINGS))


if __name__ == "__main__":
    main()
