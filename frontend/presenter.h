// SPDX-License-Identifier: MIT
// What a front end does for the game on its toolkit: draw a square, rename a cell or the turn
// panel for assistive tools, follow the keyboard cursor, give it the focus, and say a message.
// The desktop window and the browser page each implement it; FrontEnd::Present tells them what
// changed, always in the same order.
#pragma once

#include <string>
#include <string_view>

#include "game.h"

namespace plimo {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Draws `square` as FrontEnd::Noted says it looks now.
  virtual void DrawSquare(int square) = 0;
  // A cell's spoken name, or the turn panel's, is now `name`.
  virtual void RenameCell(CellIndex cell, const std::string& name) = 0;
  virtual void RenameTurn(std::string_view name) = 0;
  // The keyboard cursor left `from` for `to`: a front end that marks the cursor's cell for
  // assistive tools (the one in view, the one in the Tab order) moves the mark.
  virtual void MoveCursor(CellIndex from, CellIndex to) = 0;
  // The cursor's cell takes the keyboard focus, where the board has it.
  virtual void FocusCursor(CellIndex cell) = 0;
  // What an act did, in words, for a screen reader to speak.
  virtual void Say(const std::string& message) = 0;
};

}  // namespace plimo
