// SPDX-License-Identifier: MIT
// Tests of a single move: its distance, whether a pawn can move, where a picked pawn can land, the
// one-step clone and two-step jump, and the cells round the landing cell taken, the hole too.
#include <gtest/gtest.h>

#include "boards.h"
#include "game.h"
#include "scenarios.h"

namespace plimo {
namespace {

using test_support::GameFrom;
using test_support::kStart;
using test_support::Lines;
using test_support::Owners;

// A move's distance is the larger of its column and row steps, either way round.
TEST(Moves, DistanceIsTheKingMoveDistance) {
  struct Case {
    CellIndex from, to;
    int distance;
  };
  const Case cases[] = {{0, 8, 1},  {0, 16, 2}, {0, 14, 2}, {0, 1, 1},   {24, 10, 2},
                        {6, 12, 1}, {6, 20, 2}, {48, 0, 6}, {42, 36, 1}, {13, 7, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(CellDistance(c.from, c.to), c.distance) << c.from << " -> " << c.to;
    EXPECT_EQ(CellDistance(c.to, c.from), c.distance) << c.to << " -> " << c.from;
  }
}

// A pawn can move while an empty cell lies within two steps; pawns and the hole do not count.
TEST(Moves, CanMoveNeedsAnEmptyCellWithinTwoSteps) {
  struct Case {
    const char* what;
    test_support::Drawing rows;
    CellIndex pawn;
    bool can_move;
  };
  const Case cases[] = {
      {"start", kStart, 0, true},
      {"boxed in by pawns and the hole, empties elsewhere",
       {"22222..", "22222..", "221o2..", "22222..", "22222..", ".......", "......."},
       16,
       false},
      {"one empty cell two steps away",
       {"22222..", "22222..", "221o2..", "22222..", "2222...", ".......", "......."},
       16,
       true},
      {"corner pawn with a full 3 x 3 corner",
       {"13344..", "22o44..", "33344..", "4444...", ".......", ".......", "......."},
       0,
       false},
  };
  for (const Case& c : cases) {
    const Game game = GameFrom(c.rows);
    EXPECT_EQ(game.CanMove(c.pawn), c.can_move) << c.what;
  }
}

// A picked pawn lands on the empty cells within two steps, one step a clone and two a jump; with
// nothing picked, or on a filled cell, or further, it lands nowhere.
TEST(Moves, LandingDistanceIsTheReachOfThePickedPawn) {
  Game game =
      GameFrom({"1......", ".2.....", ".......", "...o...", ".......", ".......", "......."});
  for (CellIndex cell = 0; cell < kCellCount; ++cell)
    EXPECT_EQ(game.LandingDistance(cell), 0) << "nothing picked, cell " << cell;
  game.SetPicked(0);
  std::string reach;
  for (CellIndex cell = 0; cell < kCellCount; ++cell) {
    reach += static_cast<char>('0' + game.LandingDistance(cell));
    if (ColumnOf(cell) == kColumns - 1) reach += '\n';
  }
  EXPECT_EQ(reach,
            Lines({"0120000", "1020000", "2220000", "0000000", "0000000", "0000000", "0000000"}));
}

// A one-step move clones the pawn; a two-step move carries it over and empties the start. Either
// way the pick is dropped and the turn passes.
TEST(Moves, CloneKeepsTheStartAndJumpEmptiesIt) {
  struct Case {
    const char* what;
    CellIndex target;
    test_support::Drawing owners;
  };
  const Case cases[] = {
      {"clone",
       test_support::kGreenClonesFirst.landing,
       {"1.....2", ".1.....", ".......", "...o...", ".......", ".......", "4.....3"}},
      // Landing on 16 also takes the hole next to it.
      {"jump", 16, {"......2", ".......", "..1....", "...1...", ".......", ".......", "4.....3"}},
  };
  for (const Case& c : cases) {
    Game game = Game::NewGame();
    game.Click(0);
    const ClickResult result = game.Click(c.target);
    EXPECT_EQ(result.kind, ClickResult::Kind::Moved) << c.what;
    EXPECT_EQ(result.from, 0) << c.what;
    EXPECT_EQ(result.to, c.target) << c.what;
    EXPECT_EQ(Owners(game), Lines(c.owners)) << c.what;
    EXPECT_EQ(game.Picked(), kNoCell) << c.what;
    EXPECT_EQ(game.ToMove(), Player::Blue) << c.what;
  }
}

// Landing takes every other player's pawn round the landing cell, and says whose each was, in the
// order the block is visited; the mover's own stay, and cells two steps away keep their owner.
TEST(Moves, CaptureTakesTheRingRoundTheLandingCell) {
  Game game =
      GameFrom({".....4.", "..2.3..", "..1....", ".1.o...", ".......", ".......", "......3"});
  game.SetPicked(22);                         // a green pawn
  const ClickResult result = game.Click(10);  // beside blue, purple and green, two from red
  EXPECT_EQ(Owners(game),
            Lines({".....4.", "..111..", "..1....", "...o...", ".......", ".......", "......3"}));
  ASSERT_EQ(result.taken_count, 2);
  EXPECT_EQ(result.taken[0], (Taken{9, Owner::Blue}));
  EXPECT_EQ(result.taken[1], (Taken{11, Owner::Purple}));
}

// Landing next to the hole turns it into a pawn of the mover that then moves like any pawn, and
// a jump away from it leaves an ordinary empty cell in the centre.
TEST(Moves, TheCapturedHoleBecomesAnOrdinaryPawn) {
  // Red's pawn at 10 reaches every cell round the hole but 30, 31 and 32 in one or two steps; the
  // one at 46 reaches those.
  for (CellIndex landing : {16, 17, 18, 23, 25, 30, 31, 32}) {
    Game game = GameFrom(
        {".......", "...4...", ".......", "...o...", ".......", ".......", "....4.."}, Player::Red);
    game.SetPicked(landing < 30 ? 10 : 46);
    const ClickResult result = game.Click(landing);
    ASSERT_EQ(result.kind, ClickResult::Kind::Moved) << landing;
    EXPECT_EQ(game.At(24), Owner::Red) << landing;
    ASSERT_EQ(result.taken_count, 1) << landing;
    EXPECT_EQ(result.taken[0], (Taken{24, Owner::Hole})) << landing;
  }

  Game game = GameFrom(
      {".......", ".......", ".......", "...4...", ".......", ".......", "1......"}, Player::Red);
  game.SetPicked(24);
  game.Click(10);
  EXPECT_TRUE(game.IsEmpty(24));
}

}  // namespace
}  // namespace plimo
