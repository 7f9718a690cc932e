// SPDX-License-Identifier: MIT
// Whole games of seeded random clicks: the game stays consistent after every click, each move fills
// exactly the cells its kind says, and every game ends with nobody able to move.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "boards.h"
#include "game.h"
#include "invariant.h"
#include "whole_game.h"

namespace plimo {
namespace {

using test_support::FilledCells;
using test_support::RandomClick;

// Random games stay consistent click by click and all end by nobody being able to move, with the
// turn resting on the player who made the last move and nothing picked.
TEST(RandomPlay, GamesStayConsistentAndEnd) {
  constexpr int kGames = 300;
  constexpr int kClickLimit = 20000;
  int moves_seen = 0;
  for (int seed = 1; seed <= kGames; ++seed) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    Game game = Game::NewGame();
    bool over = false;
    for (int click = 0; click < kClickLimit && !over; ++click) {
      const Game before = game;
      const int cell = RandomClick(game, random);
      const ClickResult result = game.Click(cell);
      ASSERT_EQ(CheckInvariant(game), "")
          << "seed " << seed << " click " << click << " on " << cell << "\n"
          << test_support::Owners(game);
      // A click that says it did nothing did nothing.
      if (result.kind == ClickResult::Kind::Nothing) {
        ASSERT_EQ(game, before) << "seed " << seed;
      }
      const bool moved = before.Picked() != kNoCell && game.Picked() == kNoCell;
      ASSERT_EQ(moved, result.kind == ClickResult::Kind::Moved) << "seed " << seed;
      if (!moved) continue;
      ++moves_seen;
      // The kind of move, read off the board: a clone keeps the pawn it started from and adds a
      // cell, a jump empties it and adds none; and only a landing next to the start clones.
      const CellIndex from = before.Picked();
      bool next_to_start = false;
      Game::VisitBlock(from, 1,
                       [&](CellIndex near) { next_to_start |= near == cell && near != from; });
      const bool cloned = !game.IsEmpty(from);
      ASSERT_EQ(cloned, next_to_start) << "seed " << seed << ": from " << from << " to " << cell;
      ASSERT_EQ(FilledCells(game) - FilledCells(before), cloned ? 1 : 0) << "seed " << seed;
      if (!game.AnyoneCanMove()) {
        over = true;
        EXPECT_EQ(game.ToMove(), before.ToMove()) << "seed " << seed;
        EXPECT_EQ(game.Picked(), kNoCell) << "seed " << seed;
      }
    }
    EXPECT_TRUE(over) << "seed " << seed << " did not end";
  }
  EXPECT_GT(moves_seen, kGames * 10);
}

}  // namespace
}  // namespace plimo
