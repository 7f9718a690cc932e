// SPDX-License-Identifier: MIT
// Fuzzes the rules and the front end with arbitrary sequences of clicks and blink ticks on a new
// game, read from the input as fuzz_input.h says. After every step the game must pass
// CheckInvariant and what the front end shows must fit it (CheckLooks); a click off the board must
// change nothing, a tick must change nothing but the player to move's turn-panel square (and once
// nobody can move, nothing at all), no click
// may leave fewer filled cells or more than one extra, a move leaves every filled cell round its
// landing cell the mover's and hands the turn to the next player in order who can move (or back to
// the mover when nobody can); a screen reader is told something
// after a click exactly when it changed the game, and the turn text is never empty. Any failure is
// printed and traps. Built with libFuzzer this is the fuzzer; linked with fuzz_seeds.cpp it replays
// the committed seeds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "front_end.h"
#include "fuzz_input.h"
#include "invariant.h"
#include "shown.h"
#include "whole_game.h"
#include "words.h"

namespace plimo {
namespace {

[[noreturn]] void Fail(std::size_t step, int value, const std::string& what) {
  std::fprintf(stderr, "click_fuzzer: step %zu (value %d): %s\n", step, value, what.c_str());
  __builtin_trap();
}

using test_support::FilledCells;

// What a tick may change: the player to move's turn-panel square, which it must show or hide, while
// anyone can move; after that, nothing.
std::string CheckTick(const FrontEnd& before, const FrontEnd& after) {
  if (!(after.game() == before.game())) return "tick changed the game";
  for (int square = 0; square < geometry::kSquareCount; ++square) {
    const bool blinking =
        square == geometry::PanelSquare(before.game().ToMove()) && before.game().AnyoneCanMove();
    if ((after.LookOf(square) != before.LookOf(square)) != blinking)
      return "tick left square " + std::to_string(square) + " wrong";
  }
  return {};
}

// What a move must leave: found from the game before and after it, with the turn order counted
// here afresh rather than taken from the rules.
std::string CheckMove(const Game& before, const Game& after) {
  const Player mover = before.ToMove();
  CellIndex landing = kNoCell;
  for (CellIndex i = 0; i < kCellCount; ++i) {
    if (before.IsEmpty(i) && after.At(i) == OwnerOf(mover)) landing = i;
  }
  if (landing == kNoCell) return "a move with no landing cell";
  std::string wrong;
  Game::VisitBlock(landing, 1, [&](CellIndex near) {
    if (!after.IsEmpty(near) && after.At(near) != OwnerOf(mover))
      wrong = "cell " + std::to_string(near) + " by the landing cell was not taken";
  });
  if (!wrong.empty()) return wrong;
  const auto has_movable = [&after](Player player) {
    for (CellIndex i = 0; i < kCellCount; ++i) {
      if (after.At(i) == OwnerOf(player) && after.CanMove(i)) return true;
    }
    return false;
  };
  for (int step = 1; step <= 4; ++step) {
    const auto player = static_cast<Player>((static_cast<int>(mover) + step) % 4);
    if (has_movable(player)) {
      return after.ToMove() == player ? std::string() : "the turn went past a player who can move";
    }
  }
  return after.ToMove() == mover ? std::string() : "nobody can move, yet the turn left the mover";
}

}  // namespace
}  // namespace plimo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plimo;
  FrontEnd front;
  const std::vector<test_support::FuzzStep> steps = test_support::FuzzSteps({data, size});
  for (std::size_t step = 0; step < steps.size(); ++step) {
    const int value = steps[step].cell;
    const FrontEnd before = front;
    const Outcome outcome = test_support::Play(front, steps[step]);
    const Game& game = front.game();
    if (steps[step].tick) {
      if (std::string wrong = CheckTick(before, front); !wrong.empty()) Fail(step, value, wrong);
    } else {
      if (!IsCellIndex(value) && !(game == before.game()))
        Fail(step, value, "off-board click changed the game");
      if (outcome.message.empty() != (game == before.game()))
        Fail(step, value, "the message after the click does not match what it changed");
      const int added = FilledCells(game) - FilledCells(before.game());
      if (added < 0 || added > 1)
        Fail(step, value, "click changed filled cells by " + std::to_string(added));
      if (before.game().Picked() != kNoCell && game.Picked() == kNoCell) {
        if (std::string wrong = CheckMove(before.game(), game); !wrong.empty())
          Fail(step, value, wrong);
      }
    }
    if (std::string wrong = CheckInvariant(game); !wrong.empty()) Fail(step, value, wrong);
    if (std::string wrong = test_support::CheckLooks(front); !wrong.empty())
      Fail(step, value, wrong);
    if (words::TurnText(game).empty()) Fail(step, value, "the turn text is empty");
  }
  return 0;
}
