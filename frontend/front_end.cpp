// SPDX-License-Identifier: MIT
// The front end's state machine: pointer gestures and keys become clicks for the rules, ticks blink
// the turn panel while anyone can move, what each square shows is worked out from the game, and
// what is shown and said is compared with what was last noted and told to the presenter.
#include "front_end.h"

#include <utility>

#include "words.h"

namespace plimo {

FrontEnd::FrontEnd(const Game& game) : game_(game) {
  // The starting position is noted here, so the first TakeChanges or Present a caller makes
  // reports only what differs from it, not every square.
  TakeChanges();
}

Look FrontEnd::LookOf(int square) const {
  if (geometry::IsPanelSquare(square)) {
    const Player player = geometry::PanelPlayer(square);
    const Picture pawn = PawnPicture(player, false);
    // This test comes before the two below, so a blink phase left hidden when the last move was
    // made cannot blank a square once nobody can move.
    if (player != game_.ToMove() || !game_.AnyoneCanMove()) return {pawn};
    if (reduced_motion_) return {pawn, false, true};
    if (indicator_hidden_) return {};
    return {pawn};
  }
  const auto cell = static_cast<CellIndex>(square);
  const bool cursor = cursor_shown_ && cursor_ == cell;
  switch (const Owner owner = game_.At(cell)) {
    case Owner::Empty:
      return {game_.LandingDistance(cell) > 0 ? Picture::Landing : Picture::Spot, cursor};
    case Owner::Hole:
      return {Picture::Hole, cursor};
    default:
      return {PawnPicture(*PlayerOf(owner), rings_shown_ && game_.IsMovable(cell)), cursor};
  }
}

std::string_view FrontEnd::CellContent(CellIndex cell) const {
  // Dereferencing the picture relies on LookOf giving one for every board cell; only a turn-panel
  // square can come back without.
  return words::CellContent(*LookOf(cell).picture, game_.LandingDistance(cell));
}

std::string FrontEnd::CellName(CellIndex cell) const {
  return words::CellName(cell, CellContent(cell));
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
  // Names are compared apart from looks because the two change separately: the cursor arriving on
  // a cell alters its look but not its words.
  for (CellIndex cell = 0; cell < kCellCount; ++cell) {
    const std::string_view name = CellContent(cell);
    std::string_view& noted = noted_names_[static_cast<std::size_t>(cell)];
    if (name != noted) {
      noted = name;
      changes.names.set(static_cast<std::size_t>(cell));
    }
  }
  const std::string_view turn = words::TurnText(game_);
  changes.turn = turn != noted_turn_;
  noted_turn_ = turn;
  // The exchange hands out the old cell while noting the new one, so a second call with no input
  // between reports nothing.
  if (cursor_ != noted_cursor_) changes.cursor_left = std::exchange(noted_cursor_, cursor_);
  return changes;
}

// Changes are taken once and used up, so a caller that has already called TakeChanges for the same
// input leaves nothing here to present but the outcome.
void FrontEnd::Present(Presenter& presenter, const Outcome& outcome) {
  const Changes changes = TakeChanges();
  for (int square = 0; square < geometry::kSquareCount; ++square) {
    if (changes.looks.test(static_cast<std::size_t>(square))) presenter.DrawSquare(square);
  }
  for (CellIndex cell = 0; cell < kCellCount; ++cell) {
    if (changes.names.test(static_cast<std::size_t>(cell)))
      presenter.RenameCell(cell, CellName(cell));
  }
  if (changes.turn) presenter.RenameTurn(noted_turn_);
  if (changes.cursor_left) presenter.MoveCursor(*changes.cursor_left, cursor_);
  if (outcome.focus_moved) presenter.FocusCursor(cursor_);
  if (!outcome.message.empty()) presenter.Say(outcome.message);
}

Outcome FrontEnd::Click(CellIndex cell) {
  const ClickResult result = game_.Click(cell);
  switch (result.kind) {
    case ClickResult::Kind::Nothing:
      break;
    case ClickResult::Kind::Picked:
      rings_shown_ = false;
      break;
    // The rings come back for whoever moves next, and the blink restarts in its shown phase so
    // that the new player's pawn is visible at once.
    case ClickResult::Kind::Moved:
      started_ = true;
      rings_shown_ = true;
      indicator_hidden_ = false;
      break;
  }
  Outcome outcome{false, words::AfterClick(game_, result)};
  // Whose turn it is would replace what the act said before it is heard.
  if (!outcome.message.empty()) greeted_ = true;
  return outcome;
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
      // Shows the cursor again if a pointer had hidden it; the cell is unchanged, so the outcome
      // dropped here carries nothing.
      MoveCursor(cursor_);
      return Click(cursor_);
  }
  return {};
}

Outcome FrontEnd::Focus(CellIndex cell) {
  // Focus on the cursor's own cell does nothing, not even showing a cursor that a pointer has
  // hidden.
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
  // With pointer 1 down, a press of pointer 2 stops here and pointer 1's gesture goes on; a second
  // press of pointer 1 passes and clears the gesture.
  if (pointer_ && *pointer_ != pointer) return;
  pointer_.reset();
  pressed_.reset();
  if (!primary) return;
  pointer_ = pointer;
  // Empty when the press is off the board's cells; the pointer is still followed, and its release
  // then does nothing.
  pressed_ = geometry::BoardCellAt(x, y);
}

Outcome FrontEnd::PointerUp(int pointer, bool primary, double x, double y) {
  // An empty pointer_ differs from every pointer, so a release with no press before it is turned
  // away too.
  if (!primary || pointer_ != pointer) return {};
  const std::optional<CellIndex> pressed = pressed_;
  pointer_.reset();
  pressed_.reset();
  const std::optional<CellIndex> released = geometry::BoardCellAt(x, y);
  if (!pressed || !released) return {};
  if (released == pressed) return Click(*pressed);
  return Drag(*pressed, *released);
}

Outcome FrontEnd::Drag(CellIndex from, CellIndex to) {
  if (game_.At(from) != OwnerOf(game_.ToMove())) return {};
  // Tried on a copy first, so that a drag that cannot move leaves even the pick as it was.
  Game picked = game_;
  picked.Click(from);
  if (picked.LandingDistance(to) == 0) return {};
  // Both steps go through Click so that the rings, the blink and the started flag follow as for
  // two clicks; the pick's outcome is dropped.
  Click(from);
  return Click(to);
}

void FrontEnd::PointerCancel(int pointer) {
  if (pointer_ != pointer) return;
  pointer_.reset();
  pressed_.reset();
}

void FrontEnd::Tick() {
  if (reduced_motion_ || !game_.AnyoneCanMove()) return;
  indicator_hidden_ = !indicator_hidden_;
}

void FrontEnd::SetReducedMotion(bool reduced) {
  reduced_motion_ = reduced;
  // Tick leaves the phase alone while motion is reduced, so without this a hidden phase would
  // still be there when blinking resumes.
  indicator_hidden_ = false;
}

}  // namespace plimo
