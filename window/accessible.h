// SPDX-License-Identifier: MIT
// How the main window looks to screen readers and other assistive tools, through Qt's
// accessibility (AT-SPI on Linux desktops): a table named "Board" of 7 x 7 cells, each named by its
// row, column and what it shows and pressed as a click on it, and beside it the turn panel, named
// after whose turn it is. The window tells the tools what changed through the functions here.
#pragma once

#include <QString>

#include "game.h"

class QAccessibleInterface;

namespace plimo {

class PlimoMain;

// Tells Qt how to describe the game's window to assistive tools. Every program that makes a window
// calls it as it starts, before any window exists: Qt keeps the first description it makes of a
// widget, and a window that tells Qt of a change while it is being built (its title, with a screen
// reader already running) would otherwise be described for good as a plain widget with no board.
void InstallAccessibility();

// What a screen reader reads: "row 2, column 3: green pawn, can move", and "Green to play".
QString CellName(const Game& game, CellIndex cell);
QString TurnName(const Game& game);

// The accessible of a board cell, and of the turn panel; null when no assistive tool listens, so
// that the window does nothing for them then.
QAccessibleInterface* AccessibleCell(PlimoMain& window, CellIndex cell);
QAccessibleInterface* AccessibleTurnPanel(PlimoMain& window);

}  // namespace plimo
