// SPDX-License-Identifier: MIT
// Whole games of seeded random clicks and ticks: the game stays consistent after every step, each
// move fills exactly the cells its kind says, and every game ends with nobody able to move.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "board.h"
#include "boards.h"
#include "invariant.h"

namespace plimo {
namespace {

using test_support::AnyoneCanMove;
using test_support::FilledCells;

// Mostly sensible clicks (an own pawn, or a marked landing cell), some that must be ignored
// (anywhere on or off the board), and ticks in between.
int NextClick(const Game& game, std::mt19937& random) {
  std::vector<int> own;
  std::vector<int> landing;
  for (CellIndex i = 0; i < kCellCount; ++i) {
    if (game.Board(i).Tag == TagText::Of(game.Player)) own.push_back(i);
    if (game.Board(i).Picture == Picture::KeYiMove) landing.push_back(i);
  }
  const int roll = static_cast<int>(random() % 10);
  const auto pick = [&](const std::vector<int>& from) { return from[random() % from.size()]; };
  if (roll < 4 && !landing.empty()) return pick(landing);
  if (roll < 8 && !own.empty()) return pick(own);
  return static_cast<int>(random() % 60) - 5;
}

// Random games stay consistent click by click and all end by nobody being able to move, with the
// turn resting on the player who made the last move.
TEST(RandomPlay, GamesStayConsistentAndEnd) {
  constexpr int kGames = 300;
  constexpr int kClickLimit = 20000;
  int moves_seen = 0;
  for (int seed = 1; seed <= kGames; ++seed) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    Game game = Game::NewGame();
    bool over = false;
    for (int click = 0; click < kClickLimit && !over; ++click) {
      if (random() % 4 == 0) game.Timer1_Timer();
      const Game before = game;
      const int cell = NextClick(game, random);
      game.Board_Click(cell);
      ASSERT_EQ(CheckInvariant(game), "")
          << "seed " << seed << " click " << click << " on " << cell << "\n"
          << test_support::Pictures(game);
      const bool moved = before.SelectedCell != kNoCell && game.SelectedCell == kNoCell;
      if (!moved) continue;
      ++moves_seen;
      const CellIndex target = static_cast<CellIndex>(cell);
      Game measure = before;
      measure.TargetCell = target;
      const int added = FilledCells(game) - FilledCells(before);
      ASSERT_EQ(added, measure.Distance() == 1 ? 1 : 0) << "seed " << seed;
      if (!AnyoneCanMove(game)) {
        over = true;
        EXPECT_EQ(game.Player, before.Player) << "seed " << seed;
        EXPECT_EQ(test_support::Pictures(game).find_first_of("GBPR*"), std::string::npos);
      }
    }
    EXPECT_TRUE(over) << "seed " << seed << " did not end";
  }
  EXPECT_GT(moves_seen, kGames * 10);
}

}  // namespace
}  // namespace plimo
