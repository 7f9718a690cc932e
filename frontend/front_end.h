// SPDX-License-Identifier: MIT
// The game as a player meets it, without any toolkit: the rules object, what each square of the
// client area shows (the board with its rings and landing marks, the blinking turn panel and the
// keyboard cursor), the click gesture of a pointer, the keyboard cursor and its keys, and the
// words a screen reader hears after each act. The desktop window and the browser page only adapt
// it: they hand it their events and implement the Presenter it tells what changed.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game.h"
#include "geometry.h"
#include "keys.h"
#include "looks.h"
#include "presenter.h"

namespace plimo {

// How often the blink timer ticks (Tick), from the start: the current player's picture in the turn
// panel is shown for one period and hidden for the next, and shown again whenever a move is made.
// Where the player asks for less motion it is marked steadily instead, and once nobody can move
// the panel rests, all four shown.
inline constexpr int kBlinkMilliseconds = 250;

// The colour filling the client area behind the squares, as 0xRRGGBB: what shows where a turn-panel
// square is in its hidden phase, and around the board and the panel. The light grey of a plain
// window.
inline constexpr std::uint32_t kBackground = 0xefefef;

// The colour of the turn mark's bars (geometry::kTurnMarkBars), as 0xRRGGBB: amber, lighter than
// the black corners it lies on by far more than 3:1 and darker than the cursor's white, so that
// the two differ in lightness as well as in shape.
inline constexpr std::uint32_t kTurnMarkColour = 0xffc000;

// What a square shows: a picture, or nothing (a turn-panel square in its hidden phase, where the
// background shows), with the keyboard cursor over it or not, and the steady turn mark over it or
// not (geometry::kTurnMarkBars).
struct Look {
  std::optional<Picture> picture;
  bool cursor = false;
  bool turn_mark = false;
  friend constexpr bool operator==(const Look&, const Look&) = default;
};

// What an input did that assistive tools should hear of.
struct Outcome {
  // The cursor went to another cell, which now has the focus.
  bool focus_moved = false;
  // What to say of the act (words::AfterClick); empty when it changed nothing.
  std::string message;
};

// What changed since the front end last noted what was shown.
struct Changes {
  std::bitset<geometry::kSquareCount> looks;  // squares to draw again
  std::bitset<kCellCount> names;              // cells whose spoken name changed
  bool turn = false;                          // the turn text changed
  // The cell the keyboard cursor was on, when it has gone to another: a front end that marks the
  // cursor's cell for assistive tools (the one in view, the one in the Tab order) unmarks this one.
  std::optional<CellIndex> cursor_left;
};

class FrontEnd {
 public:
  // A front end on a new game, or on any position (tests and tools set one up).
  explicit FrontEnd(const Game& game = Game::NewGame());

  const Game& game() const { return game_; }
  // Whether a move has been made since the start.
  bool Started() const { return started_; }
  // The board cell the keyboard acts on, and whether it is drawn: from the first key on, until a
  // pointer goes down.
  CellIndex Cursor() const { return cursor_; }
  bool CursorShown() const { return cursor_shown_; }

  // What a square shows now, and what it showed when last noted. A board cell shows its owner's
  // picture; the player to move's pawns that can move are ringed from each move until a pawn is
  // picked, and the empty cells the picked pawn can reach are marked. The turn panel shows every
  // player's pawn; the player to move's blinks, or with less motion carries the turn mark, until
  // nobody can move.
  Look LookOf(int square) const;
  // What a board cell holds, in words, as it shows now ("blue pawn, can move", "jump here"), and
  // its whole spoken name with its place. The content lives as long as the program, so a front end
  // may compare it.
  std::string_view CellContent(CellIndex cell) const;
  std::string CellName(CellIndex cell) const;
  const Look& Noted(int square) const { return noted_looks_[static_cast<std::size_t>(square)]; }
  // Compares what is shown and said now with what was last noted, notes the new, and returns
  // what differs. A front end calls it after each input and tick and redraws what it names.
  Changes TakeChanges();
  // Takes the changes and tells `presenter` of them, then of the act's outcome, in the order
  // assistive tools need: squares drawn, cells and the turn panel renamed, the cursor moved and
  // focused, and last the message, so that what a screen reader says of the focus and the names
  // does not cut it short.
  void Present(Presenter& presenter, const Outcome& outcome = {});

  // A click on a board cell, from a pointer, a key or an assistive tool.
  Outcome Click(CellIndex cell);
  Outcome Press(Key key);
  // An assistive tool gave a cell the focus: the cursor goes there, as if walked by keys.
  Outcome Focus(CellIndex cell);
  // What a screen reader says once, as the player first meets the board: whose turn it is. A front
  // end calls it when it knows a screen reader can hear it (the window at its first keyboard focus
  // with assistive tools listening, the page once its live region is known to them); the first
  // call's message is the turn, every later call's is empty. Once an act has said something the
  // greeting is empty too: it would replace that message before it is heard, and the player who
  // acted has met the board.
  Outcome Greet();
  // A pointer's press and release at a point of the client area with the primary button: on one
  // board cell it is a click; from a pawn of the player to move to a cell that pawn can land on it
  // is a drag, which makes that move as a click on each would and says what the move did (not the
  // pick, whose landing marks are gone by the time it would be heard); any other press and release
  // does nothing. One pointer is followed at a time; a second one going down meanwhile (another
  // finger) is ignored, and another button of the same pointer ends the gesture. Any press hides
  // the cursor.
  void PointerDown(int pointer, bool primary, double x, double y);
  Outcome PointerUp(int pointer, bool primary, double x, double y);
  void PointerCancel(int pointer);
  // The blink timer's tick.
  void Tick();
  // Whether the player's system asks for less motion: the player to move's turn-panel square is
  // then marked steadily rather than blinked. It may change at any time.
  void SetReducedMotion(bool reduced);
  bool ReducedMotion() const { return reduced_motion_; }

 private:
  // Puts the cursor on `cell` and shows it.
  Outcome MoveCursor(CellIndex cell);
  // A pointer went down on `from` and came up on `to`, another cell.
  Outcome Drag(CellIndex from, CellIndex to);

  Game game_;
  bool started_ = false;           // a move has been made
  bool rings_shown_ = false;       // the player to move's movable pawns are ringed
  bool indicator_hidden_ = false;  // the blink's phase: the player to move's square is blank
  bool reduced_motion_ = false;    // the turn is marked steadily rather than blinked
  CellIndex cursor_ = 0;
  bool cursor_shown_ = false;
  std::optional<int> pointer_;        // the pointer being followed
  std::optional<CellIndex> pressed_;  // the board cell it went down on
  // Whether the greeting is said or no longer due: Greet was called, or an act has said something.
  bool greeted_ = false;
  std::array<Look, geometry::kSquareCount> noted_looks_{};
  std::array<std::string_view, kCellCount> noted_names_{};
  std::string_view noted_turn_;
  CellIndex noted_cursor_ = 0;
};

}  // namespace plimo
