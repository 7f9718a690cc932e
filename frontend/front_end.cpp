// SPDX-License-Identifier: MIT
// The front end's state machine: pointer gestures and keys become clicks, clicks and ticks go to
// the rules, and what is shown and said is compared with what was last noted.
#include "front_end.h"

#include <utility>

#include "words.h"

namespace plimo {

FrontEnd::FrontEnd() : game_(Game::NewGame()) {
  TakeChanges();
}

Look FrontEnd::LookOf(int square) const {
  if (!geometry::IsPanelSquare(square)) {
    const auto cell = static_cast<CellIndex>(square);
    return {game_.Board(cell).Picture, cursor_shown_ && cursor_ == cell};
  }
  const Holder& holder = game_.HolderOf(geometry::PanelHolder(square));
  return {holder.Visible ? std::optional<Picture>(holder.Picture) : std::nullopt, false};
}

Changes FrontEnd::TakeChanges() {
  Changes changes;
  for (int square = 0; square < geometry::kSquareCount; ++square) {
    const Look look = LookOf(square);
    Look& noted = noted_looks_[static_cast<std::size_t>(square)];
    if (look != noted) {
      noted = look;
      changes.looks.set(static_cast<std::size_t>(square));
    }
  }
  for (CellIndex cell = 0; cell < kCellCount; ++cell) {
    const std::string_view name = words::CellContent(game_, cell);
    std::string_view& noted = noted_names_[static_cast<std::size_t>(cell)];
    if (name != noted) {
      noted = name;
      changes.names.set(static_cast<std::size_t>(cell));
    }
  }
  const std::string_view turn = words::TurnText(game_);
  changes.turn = turn != noted_turn_;
  noted_turn_ = turn;
  if (cursor_ != noted_cursor_) changes.cursor_left = std::exchange(noted_cursor_, cursor_);
  return changes;
}

Outcome FrontEnd::Click(CellIndex cell) {
  const Game before = game_;
  game_.Board_Click(cell);
  return {false, words::AfterClick(before, game_, cell)};
}

Outcome FrontEnd::MoveCursor(CellIndex cell) {
  const bool moved = cell != cursor_;
  cursor_ = cell;
  cursor_shown_ = true;
  return {moved, {}};
}

Outcome FrontEnd::Press(Key key) {
  switch (key) {
    case Key::Left:
      return MoveCursor(geometry::CellBeside(cursor_, -1, 0));
    case Key::Right:
      return MoveCursor(geometry::CellBeside(cursor_, 1, 0));
    case Key::Up:
      return MoveCursor(geometry::CellBeside(cursor_, 0, -1));
    case Key::Down:
      return MoveCursor(geometry::CellBeside(cursor_, 0, 1));
    case Key::Next:
      return MoveCursor(geometry::CellAfter(cursor_, 1));
    case Key::Previous:
      return MoveCursor(geometry::CellAfter(cursor_, -1));
    case Key::Activate:
      MoveCursor(cursor_);
      return Click(cursor_);
  }
  return {};
}

Outcome FrontEnd::Focus(CellIndex cell) {
  if (!IsCellIndex(cell) || cell == cursor_) return {};
  return MoveCursor(cell);
}

Outcome FrontEnd::Greet() {
  if (greeted_) return {};
  greeted_ = true;
  return {false, std::string(words::TurnText(game_))};
}

void FrontEnd::PointerDown(int pointer, bool primary, double x, double y) {
  cursor_shown_ = false;
  if (pointer_ && *pointer_ != pointer) return;
  pointer_.reset();
  pressed_.reset();
  if (!primary) return;
  pointer_ = pointer;
  pressed_ = geometry::BoardCellAt(x, y);
}

Outcome FrontEnd::PointerUp(int pointer, bool primary, double x, double y) {
  if (!primary || pointer_ != pointer) return {};
  const std::optional<CellIndex> pressed = pressed_;
  pointer_.reset();
  pressed_.reset();
  if (!pressed || geometry::BoardCellAt(x, y) != pressed) return {};
  return Click(*pressed);
}

void FrontEnd::PointerCancel(int pointer) {
  if (pointer_ != pointer) return;
  pointer_.reset();
  pressed_.reset();
}

void FrontEnd::Tick() {
  game_.Timer1_Timer();
}

}  // namespace plimo
