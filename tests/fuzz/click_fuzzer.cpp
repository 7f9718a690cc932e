// SPDX-License-Identifier: MIT
// Fuzzes the rules with arbitrary sequences of clicks and timer ticks on a new game, read from the
// input as fuzz_input.h says. After every step the game must pass CheckInvariant, a click off the
// board must change nothing, a tick must change nothing but the current player's indicator, and no
// click may leave fewer filled cells or more than one extra; a screen reader is told something
// after a click exactly when it changed the game, and the turn text is never empty. Any failure is
// printed and traps. Built with libFuzzer this is the fuzzer; linked with fuzz_seeds.cpp it replays
// the committed seeds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "game.h"
#include "invariant.h"
#include "whole_game.h"
#include "words.h"

namespace plimo {
namespace {

[[noreturn]] void Fail(std::size_t step, int value, const std::string& what) {
  std::fprintf(stderr, "click_fuzzer: step %zu (value %d): %s\n", step, value, what.c_str());
  __builtin_trap();
}

using test_support::FilledCells;

// What a tick may change: the current player's indicator visibility, which it must flip.
std::string CheckTick(const Game& before, const Game& after) {
  if (after.Player != before.Player || after.SelectedCell != before.SelectedCell ||
      after.TargetCell != before.TargetCell) {
    return "tick changed the turn values";
  }
  for (CellIndex i = 0; i < kCellCount; ++i) {
    if (!(after.Board(i) == before.Board(i))) return "tick changed cell " + std::to_string(i);
  }
  const std::optional<Colour> colour = before.PlayerColour(before.Player);
  for (const PictureFacts& facts : kPictureFacts) {
    Holder expected = before.HolderOf(facts.picture);
    if (colour && facts.picture == HoldersOf(*colour).pawn) expected.Visible = !expected.Visible;
    if (!(after.HolderOf(facts.picture) == expected))
      return "tick left holder " + std::string(facts.name) + " wrong";
  }
  return {};
}

}  // namespace
}  // namespace plimo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plimo;
  Game game = Game::NewGame();
  const std::vector<test_support::FuzzStep> steps = test_support::FuzzSteps({data, size});
  for (std::size_t step = 0; step < steps.size(); ++step) {
    const int value = steps[step].cell;
    const Game before = game;
    test_support::Play(game, steps[step]);
    if (steps[step].tick) {
      if (std::string wrong = CheckTick(before, game); !wrong.empty()) Fail(step, value, wrong);
    } else {
      if (!IsCellIndex(value) && !(game == before))
        Fail(step, value, "off-board click changed the game");
      if (words::AfterClick(before, game, static_cast<CellIndex>(value)).empty() !=
          (game == before))
        Fail(step, value, "the message after the click does not match what it changed");
      const int added = FilledCells(game) - FilledCells(before);
      if (added < 0 || added > 1)
        Fail(step, value, "click changed filled cells by " + std::to_string(added));
    }
    if (std::string wrong = CheckInvariant(game); !wrong.empty()) Fail(step, value, wrong);
    if (words::TurnText(game).empty()) Fail(step, value, "the turn text is empty");
  }
  return 0;
}
