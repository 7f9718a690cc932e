// SPDX-License-Identifier: MIT
// How the main window looks to screen readers and other assistive tools, through Qt's
// accessibility (AT-SPI on Linux desktops): a table named "Board" of 7 x 7 cells, each named by its
// row, column and what it shows and pressed as a click on it, and beside it the turn panel, named
// after whose turn it is. The window tells the tools what changed through the functions here.
#pragma once

#include <QString>

#include "game.h"

namespace plimo {

class PlimoMain;

// What a screen reader reads: "row 2, column 3: green pawn, can move", and "Green to play".
QString CellName(const Game& game, CellIndex cell);
QString TurnName(const Game& game);

// What the window tells assistive tools, each a no-op while none listens: that the keyboard's
// focus is on the cursor's cell (the window having the focus), that a cell's name changed, that the
// turn panel's name changed.
void TellCursorFocus(PlimoMain& window);
// That the cursor left `left` for the cell it is on now: only the cursor's cell is in view for
// screen readers (accessible.cpp says why).
void TellCursorMoved(PlimoMain& window, CellIndex left);
void TellCellRenamed(PlimoMain& window, CellIndex cell);
void TellTurnRenamed(PlimoMain& window);

// Speaks `message` through the screen reader, after what it says of the act itself: what a key
// did, whose turn it is. Returns whether an assistive tool listens (nothing is done when none
// does). The message becomes the name of the message line, an object nothing on screen shows,
// and is told as an announcement with Qt 6.8 and later; older Qt has none, and the line's message
// is shown as a notification inside a status bar, which Orca (Debian's screen reader) speaks with
// its default settings, word for word.
bool Announce(PlimoMain& window, const QString& message);

}  // namespace plimo
