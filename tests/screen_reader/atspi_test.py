#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The game as a screen reader meets it: over AT-SPI, the board is a 7 x 7 table of 49 cells named
after what they show, the turn panel says whose turn it is, keys that move the cursor move the
accessible focus, and every cell and turn change is told as it happens, with a message saying what
each move did; and in German, Polish, Japanese and Arabic (LANGUAGE=de, pl, ja, ar: three plural
forms, no spaces between words, right to left), the cells, the turn and the message in that
language and the program's locale that language.

Runs the real plimo on an X server of its own (from xvfb-run) and must itself run on a D-Bus
session bus of its own, on which the AT-SPI bus (at-spi2-core) is started on demand; with GSettings
kept in memory, switching accessibility on stays inside that session. Keys are typed with xdotool.
What the game should say comes from spoken_words (the front end's own words).
Usage: GSETTINGS_BACKEND=memory xvfb-run -a dbus-run-session -- /usr/bin/python3 atspi_test.py \
    PLIMO SPOKEN_WORDS
"""

import os
import subprocess
import sys
import time

import gi

from screen_reader import (enable_accessibility, fail, game_environment, require_display,
                           scratch_folder, start, stop, type_keys, wait_until, Words, xdotool)

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

PLIMO, SPOKEN_WORDS = sys.argv[1:3]
EVENTS = ("object:state-changed:focused", "object:property-change:accessible-name",
          "object:state-changed:showing", "object:announcement")


def pump_until(what, condition, seconds=15):
    """Runs the event loop until condition() holds; fails naming `what` if it never does."""
    context = GLib.MainContext.default()
    wait_until(what, condition, seconds, step=lambda: context.iteration(False) or time.sleep(0.01))


def renamed(before, after):
    """The cells whose names differ between two moments."""
    return {cell for cell in range(49) if before.names[cell] != after.names[cell]}


# The languages heard besides English, each with a country whose locale speaks it.
LANGUAGES = {"de": ("German", "DE"), "pl": ("Polish", "PL"), "ja": ("Japanese", "JP"),
             "ar": ("Arabic", "EG")}


def player_locale(language):
    """The locale settings of a player whose desktop speaks `language` (its country's locale, as
    "de_DE.UTF-8"), made with localedef in a folder of the test's own so that the machine needs
    no locale generated: gettext reads LANGUAGE only in a locale other than "C", and newer C
    libraries count C.UTF-8 as "C" too."""
    name = "%s_%s.UTF-8" % (language, LANGUAGES[language][1])
    folder = scratch_folder()
    made = subprocess.run(["localedef", "--no-archive", "-i", name.split(".")[0], "-f", "UTF-8",
                           os.path.join(folder, name)], capture_output=True, text=True,
                          check=False)
    # localedef exits 1 for mere warnings, with the locale written.
    if made.returncode not in (0, 1) or not os.path.isdir(os.path.join(folder, name)):
        fail("localedef could not make the locale %s (bash scripts/deps.sh test installs its "
             "sources, the locales package): %s" % (name, made.stderr.strip()))
    return {"LOCPATH": folder, "LC_ALL": name}


class Session:
    """The game started with what the test hears of it; in the language of `words`, which the
    game is given as gettext programs are (LANGUAGE, in a locale that is not "C")."""

    events = []

    def __init__(self, words):
        require_display()
        self.words = words
        if not Session.events:
            pyatspi.Registry.registerEventListener(Session.heard, *EVENTS)
        Session.events.clear()
        self.events = Session.events
        enable_accessibility()
        self.env = game_environment()
        if words.language != "en":
            self.env.update(player_locale(words.language), LANGUAGE=words.language)
        self.plimo = start([PLIMO], env=self.env)
        self.app = self.table = self.panel = None
        # The program joins the bus as it starts, and its window some moments later; what the
        # client library kept of the program's tree before then is read again.
        pump_until("plimo on the AT-SPI bus", self.find_app, 30)
        pump_until("a table named %s and a label beside it" % words.board, self.find_window, 30)
        # The game's window gets the X input focus, as a window manager would give it.
        self.xdotool("search", "--sync", "--onlyvisible", "--name", "^Form1$",
                     "windowfocus", "--sync")

    def find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "plimo":
                self.app = app
                return True
        return False

    def find_window(self):
        self.app.clear_cache()
        self.table = pyatspi.findDescendant(
            self.app, lambda a: a.getRole() == pyatspi.ROLE_TABLE and a.name == self.words.board)
        self.panel = pyatspi.findDescendant(self.app, lambda a: a.getRole() == pyatspi.ROLE_LABEL)
        return self.table is not None and self.panel is not None

    @staticmethod
    def heard(event):
        source = event.source
        Session.events.append((event.type, source.getIndexInParent(), source.name, event.detail1,
                            event.any_data if isinstance(event.any_data, str) else None))

    def xdotool(self, *args):
        xdotool(self.env, *args)

    def names(self):
        """The 49 cells' names, read afresh from the game."""
        self.table.clear_cache()
        return [self.table.getChildAtIndex(i).name for i in range(self.table.childCount)]

    def keys(self, *keys):
        """Forgets the events heard so far and types the keys. It does not wait for the game to
        take them: each caller waits for what its last key causes, which the game hears after
        every key before it, since they arrive in order."""
        self.events.clear()
        type_keys(self.env, keys, 20)

    def qt_serves_table_cells(self):
        """Whether the Qt the game runs on passes the TableCell interface to AT-SPI: Qt's bridge
        names every interface it serves in the introspection data it carries, so the Qt GUI library
        mapped into the game's process names org.a11y.atspi.TableCell exactly when it does (Qt
        releases before the bridge served it have the Table interface alone)."""
        with open("/proc/%d/maps" % self.plimo.pid) as maps:
            libraries = {line.split()[-1] for line in maps
                         if "/libQt6Gui.so" in line.split()[-1]}
        if len(libraries) != 1:
            fail("cannot tell which Qt GUI library plimo runs on; mapped: %s" % sorted(libraries))
        with open(libraries.pop(), "rb") as library:
            data = library.read()
        if b"org.a11y.atspi.Table" not in data:
            fail("Qt's GUI library does not name even the AT-SPI Table interface: cannot read "
                 "which interfaces its bridge serves")
        return b"org.a11y.atspi.TableCell" in data

    def wait_focus(self, cell):
        self.wait("the focus on cell %d" % cell,
                  lambda e: e[0] == "object:state-changed:focused" and e[3] == 1 and e[1] == cell)

    def wait(self, what, match):
        pump_until(what, lambda: any(match(e) for e in self.events))

    def locale(self):
        """The locale the program tells screen readers its words are in (the AT-SPI application's
        GetLocale, for messages), asked on the accessibility bus directly, since the client
        library has no call for it."""
        session_bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        address = session_bus.call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
            GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]
        bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        lc_messages = 5  # AT-SPI's LOCALE_TYPE_MESSAGES
        return bus.call_sync(self.app.app.bus_name, "/org/a11y/atspi/accessible/root",
                             "org.a11y.atspi.Application", "GetLocale",
                             GLib.Variant("(u)", (lc_messages,)), GLib.VariantType("(s)"),
                             Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]

    def wait_message(self, announces, message):
        """Waits for the message after an act: an announcement where Qt has them, else the
        message line's notification shown, named after the message."""
        if announces:
            self.wait("the message %r announced" % message,
                      lambda e: e[0] == "object:announcement" and e[4] == message)
        else:
            self.wait("the message %r shown" % message,
                      lambda e: e[0] == "object:state-changed:showing" and e[3] == 1
                      and e[2] == message)


# The acts the test plays by keys: green picks its pawn at row 1, column 1 and clones it to row 2,
# column 2; blue moves from row 1, column 7 to row 2, column 6; purple from row 7, column 7 to
# row 6, column 6.
GREEN_PICKS = ("ArrowRight", "ArrowLeft", " ")
GREEN_MOVES = ("ArrowDown", "ArrowRight", "Enter")
BLUE_MOVES = ("ArrowUp", *["ArrowRight"] * 5, " ", "ArrowDown", "ArrowLeft", "Enter")
PURPLE_MOVES = (*["ArrowDown"] * 5, "ArrowRight", " ", "ArrowUp", "ArrowLeft", "Enter")
# Then red picks its pawn at row 7, column 1 and clones it upwards, by a screen reader's presses.
RED_PRESSES = ("42", "35")


def main():
    words = Words(SPOKEN_WORDS)
    session = Session(words)
    table = session.table
    toolkit = session.app.toolkitVersion
    version = tuple(int(part) for part in toolkit.split(".")[:2] if part.isdigit())
    if len(version) != 2:
        fail("cannot read Qt's version from the application's toolkit version %r" % toolkit)
    announces = version >= (6, 8)

    # The table, its cells and the panel at the start.
    grid = table.queryTable()
    if (grid.nRows, grid.nColumns, table.childCount) != (7, 7, 49):
        fail("the board is %d x %d with %d children, not 7 x 7 with 49" %
             (grid.nRows, grid.nColumns, table.childCount))
    start = words.after()
    if session.names() != start.names:
        fail("names at the start: %s" % session.names())
    table_cells = session.qt_serves_table_cells()
    for index in range(49):
        cell = table.getChildAtIndex(index)
        if cell.getRole() != pyatspi.ROLE_TABLE_CELL:
            fail("cell %d is a %s, not a table cell" % (index, cell.getRoleName()))
        # Checked first: a Qt that passes the interface also reads the table's row and column
        # queries below from it.
        if ("TableCell" in cell.get_interfaces()) != table_cells:
            fail("cell %d %s" % (index, "lacks the table cell interface, which this Qt passes"
                                 if table_cells else "has the table cell interface, which this "
                                 "Qt's bridge does not name"))
        where = (grid.getRowAtIndex(index), grid.getColumnAtIndex(index))
        if where != divmod(index, 7) or grid.getAccessibleAt(*where) != cell:
            fail("cell %d is placed at row and column %s" % (index, where))
        if table_cells:
            position = tuple(cell.queryTableCell().get_position())[-2:]
            if position != divmod(index, 7):
                fail("cell %d says it is at row and column %s" % (index, position))
        action = cell.queryAction()
        if [action.getName(i).lower() for i in range(action.nActions)] != ["press"]:
            fail("cell %d's actions are not just press" % index)
    if session.panel.name != start.turn:
        fail("the turn panel says %r" % session.panel.name)

    # Moving the cursor moves the focus; Space picks green's pawn and renames the landing cells.
    session.keys("ArrowRight")
    session.wait_focus(1)
    session.keys("ArrowLeft")
    session.wait_focus(0)
    session.keys(" ")
    picked = words.after(*GREEN_PICKS)
    landing = renamed(start, picked)
    pump_until("name changes of the landing cells", lambda: landing <= {
        e[1] for e in session.events if e[0] == "object:property-change:accessible-name"})
    if session.names() != picked.names:
        fail("names after green picks its pawn: %s" % session.names())

    # Return clones it: the cells that change are renamed, the panel too, and the turn is told.
    session.keys("ArrowDown", "ArrowRight")
    session.wait_focus(8)
    session.keys("Enter")
    moved = words.after(*GREEN_PICKS, *GREEN_MOVES)
    cells = renamed(picked, moved)
    pump_until("name changes after the move", lambda: cells <= {
        e[1] for e in session.events
        if e[0] == "object:property-change:accessible-name" and e[2] in moved.names})
    session.wait("the panel renamed", lambda e: e[0] == "object:property-change:accessible-name"
                 and e[2] == moved.turn)
    # What the move did is told.
    session.wait_message(announces, moved.message)

    # Two more moves by keys, then the board as a whole.
    played = (*GREEN_PICKS, *GREEN_MOVES, *BLUE_MOVES)
    blue = words.after(*played)
    session.keys(*BLUE_MOVES)
    session.wait("the panel renamed", lambda e: e[2] == blue.turn)
    played += PURPLE_MOVES
    after = words.after(*played)
    session.keys(*PURPLE_MOVES)
    session.wait("the panel renamed", lambda e: e[2] == after.turn)
    if session.names() != after.names:
        fail("names after three moves: %s" % session.names())

    # A screen reader's press acts as a click: red picks its pawn and clones it upwards.
    session.events.clear()
    for index in RED_PRESSES:
        action = table.getChildAtIndex(int(index)).queryAction()
        action.doAction(0)
    pressed = words.after(*played, *RED_PRESSES)
    session.wait("the panel renamed", lambda e: e[2] == pressed.turn)
    if session.names()[35] != pressed.names[35]:
        fail("cell 35 after red's press: %r" % session.names()[35])

    locale = session.locale()
    if not locale.startswith("en"):
        fail("the program says its words are in %r, not English" % locale)
    stop(session.plimo)

    # In each language: the board, its cells and the panel named in that language, and the
    # message after a move said in it, as the front end says them with the language's catalogue.
    locales = []
    for language, (called, _) in LANGUAGES.items():
        spoken = Words(SPOKEN_WORDS, language)
        if spoken.board == words.board or spoken.after().names[0] == start.names[0]:
            fail("spoken_words gives no %s words: %r, %r"
                 % (called, spoken.board, spoken.after().names[0]))
        session = Session(spoken)
        if session.names() != spoken.after().names or session.panel.name != spoken.after().turn:
            fail("in %s, names %s and the panel %r at the start"
                 % (called, session.names(), session.panel.name))
        locale = session.locale()
        if not locale.startswith(language):
            fail("in %s, the program says its words are in %r" % (called, locale))
        locales.append(locale)
        moved = spoken.after(*GREEN_PICKS, *GREEN_MOVES)
        session.keys(*GREEN_PICKS, *GREEN_MOVES)
        session.wait_message(announces, moved.message)
        if session.names() != moved.names:
            fail("in %s, names after green's move: %s" % (called, session.names()))
        stop(session.plimo)

    print("atspi_test: table, names, focus, name changes%s, press%s as expected (Qt %s)%s; "
          "in %s too (%s)" %
          (", announcements" if announces else "",
           " and the 49 cells' table cell interface" if table_cells else "", toolkit,
           "" if table_cells else "; this Qt does not pass the table cell interface",
           ", ".join(called for called, _ in LANGUAGES.values()), ", ".join(locales)))


if __name__ == "__main__":
    main()
