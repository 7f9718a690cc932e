// SPDX-License-Identifier: MIT
// How the main window looks to screen readers and other assistive tools, through Qt's
// accessibility (AT-SPI on Linux desktops): a table named "Board" of 7 x 7 cells, each named by its
// row, column and what it shows and pressed as a click on it, beside it the turn panel, named
// after whose turn it is, and a message line that nothing on screen shows, through which a screen
// reader hears what each act did. The window composes an AccessibleBoard and hands it the half of
// what the front end presents that is for assistive tools.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "front_end.h"

class QWidget;

namespace plimo {

class WindowAccessible;

// The window's accessible tree, made with the board and taken away with it. It reads the cursor
// from the front end and keeps the names it is told, so that what a tool reads is what it was
// last told, worked out once.
class AccessibleBoard {
 public:
  // `window` is the widget that shows `front` and composes the board; `click` is what a tool's
  // press on a cell does, and `greet` gives what a screen reader says once as the player first
  // meets the board (FrontEnd::Greet). The tree is Qt's description of `window` from then on, so
  // the board is made before the window tells Qt of any change (its title).
  AccessibleBoard(QWidget& window, const FrontEnd& front, std::function<void(CellIndex)> click,
                  std::function<std::string()> greet);
  ~AccessibleBoard();
  AccessibleBoard(const AccessibleBoard&) = delete;
  AccessibleBoard& operator=(const AccessibleBoard&) = delete;

  // What the front end presents to assistive tools (Presenter), told to them while one listens: a
  // cell or the turn panel renamed, the cursor's cell in view moved from one cell to another, the
  // focus on the cursor's cell, and a message to speak.
  void RenameCell(CellIndex cell, const std::string& name);
  void RenameTurn(std::string_view name);
  void MoveCursor(CellIndex from, CellIndex to);
  void FocusCursor(CellIndex cell);
  void Say(const std::string& message);

  // Tells them, once the window has the keyboard focus, that the cursor's cell has it, and the
  // first time, whose turn it is.
  void FocusIn();

 private:
  WindowAccessible* tree_;  // Qt's cache owns it; the board takes it out again
};

// Tells Qt to tell assistive tools of a window when Qt's accessibility starts after the window
// became active. Every program that makes a window calls it as it starts, before the event loop
// first runs.
void InstallAccessibility();

}  // namespace plimo
