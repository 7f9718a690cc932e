// SPDX-License-Identifier: MIT
// How the main window looks to screen readers and other assistive tools, through Qt's
// accessibility (AT-SPI on Linux desktops): a table named "Board" of 7 x 7 cells, each named by its
// row, column and what it shows and pressed as a click on it, beside it the turn panel, named
// after whose turn it is, and a message line that nothing on screen shows, through which a screen
// reader hears what each act did. The window tells the tools what changed through the functions
// here.
#pragma once

#include <QString>

#include "front_end.h"

namespace plimo {

class PlimoMain;

// Tell assistive tools, while one listens, what the front end says changed (Presenter): a cell or
// the turn panel renamed, the cursor's cell in view moved from one cell to another, the focus on
// the cursor's cell, and a message to speak.
void TellCellRenamed(PlimoMain& window, CellIndex cell);
void TellTurnRenamed(PlimoMain& window);
void TellCursorMoved(PlimoMain& window, CellIndex from, CellIndex to);
void TellCursorFocus(PlimoMain& window);
void Announce(PlimoMain& window, const QString& message);

// Tells Qt how to describe the game's window to assistive tools, and to tell them of the window
// when Qt's accessibility starts after the window became active. Every program that makes a window
// calls it as it starts, before any window exists: Qt keeps the first description it makes of a
// widget, and a window that tells Qt of a change while it is being built (its title, with a screen
// reader already running) would otherwise be described for good as a plain widget with no board.
void InstallAccessibility();

// Tells them, once the window has the keyboard focus, that the cursor's cell has it, and the first
// time, whose turn it is.
void TellFocusIn(PlimoMain& window);

}  // namespace plimo
