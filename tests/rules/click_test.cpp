// SPDX-License-Identifier: MIT
// Tests of clicks on the board: a click on a pawn of the player to move picks it, a click on an
// empty cell the picked pawn can reach makes the move and passes the turn, and every other click
// changes nothing; each says what it did.
#include <gtest/gtest.h>

#include "boards.h"
#include "game.h"
#include "invariant.h"
#include "scenarios.h"

namespace plimo {
namespace {

using test_support::GameFrom;
using test_support::kGreenClonesFirst;
using test_support::Lines;
using test_support::Owners;

// Green's first move, click by click: pick the corner pawn, clone it one step, and hand the turn
// to blue.
TEST(Click, RoadOfOneMove) {
  Game game = Game::NewGame();
  ASSERT_EQ(game, kGreenClonesFirst.Before());
  ClickResult result = game.Click(kGreenClonesFirst.pawn);
  EXPECT_EQ(result.kind, ClickResult::Kind::Picked);
  EXPECT_EQ(result.player, Player::Green);
  EXPECT_EQ(result.from, 0);
  EXPECT_EQ(game.Picked(), 0);
  EXPECT_EQ(CheckInvariant(game), "");

  result = game.Click(kGreenClonesFirst.landing);
  EXPECT_EQ(result.kind, ClickResult::Kind::Moved);
  EXPECT_EQ(result.player, Player::Green);
  EXPECT_EQ(result.from, 0);
  EXPECT_EQ(result.to, 8);
  EXPECT_EQ(result.taken_count, 0);
  EXPECT_EQ(result.passed_over_count, 0);
  EXPECT_EQ(game.ToMove(), Player::Blue);
  EXPECT_EQ(game.Picked(), kNoCell);
  EXPECT_EQ(Owners(game),
            Lines({"1.....2", ".1.....", ".......", "...o...", ".......", ".......", "4.....3"}));
  EXPECT_EQ(CheckInvariant(game), "");
}

// Picking the same pawn again changes nothing; picking another own pawn replaces the pick, so
// the landing cells are the new pawn's reach.
TEST(Click, PickingAgainReplacesThePick) {
  Game game = GameFrom(test_support::kTwoGreensApart);
  game.Click(0);
  const Game picked = game;
  EXPECT_EQ(game.Click(0).kind, ClickResult::Kind::Nothing);
  EXPECT_EQ(game, picked);

  EXPECT_EQ(game.Click(17).kind, ClickResult::Kind::Picked);
  EXPECT_EQ(game.Picked(), 17);
  EXPECT_EQ(game.LandingDistance(7), 0);
  EXPECT_EQ(game.LandingDistance(29), 2);
  EXPECT_EQ(CheckInvariant(game), "");
}

// A click on an empty cell out of reach, another player's pawn, the hole, an empty cell with
// nothing picked, or outside the board is ignored, with or without a pawn picked.
TEST(Click, OtherClicksChangeNothing) {
  struct Case {
    const char* what;
    bool picked;
    int cell;
  };
  const Case cases[] = {
      {"empty cell out of reach", false, 40},
      {"empty cell out of reach", true, 40},
      {"empty cell in reach of nothing picked", false, 8},
      {"blue pawn", false, 6},
      {"blue pawn", true, 6},
      {"hole", false, 24},
      {"hole", true, 24},
      {"below the board", true, -1},
      {"past the board", true, 49},
      {"far outside", true, 32767},
      {"far outside", false, -32768},
  };
  for (const Case& c : cases) {
    Game game = Game::NewGame();
    if (c.picked) game.Click(0);
    const Game before = game;
    const ClickResult result = game.Click(c.cell);
    EXPECT_EQ(result.kind, ClickResult::Kind::Nothing) << c.what;
    EXPECT_EQ(game, before) << c.what << (c.picked ? ", pawn picked" : "");
  }
}

// A click on a cell one step away clones, two steps away jumps; the captures are made before the
// turn passes.
TEST(Click, LandingCellMakesTheMove) {
  struct Case {
    const char* what;
    CellIndex pawn, target;
    test_support::Drawing owners;
  };
  const Case cases[] = {
      {"clone",
       test_support::kGreenTakesTwoBlues.pawn,
       test_support::kGreenTakesTwoBlues.landing,
       {"1..1111", "......1", ".......", "...o...", ".......", ".......", "4......"}},
      {"jump",
       3,
       12,
       {"1...1.1", ".....11", ".......", "...o...", ".......", ".......", "4......"}},
  };
  for (const Case& c : cases) {
    // Both blue pawns stand next to the landing cell and purple has none, so red plays next.
    Game game = test_support::kGreenTakesTwoBlues.Before();
    game.Click(c.pawn);
    const ClickResult result = game.Click(c.target);
    EXPECT_EQ(result.taken_count, 2) << c.what;
    EXPECT_EQ(game.ToMove(), Player::Red) << c.what;
    EXPECT_EQ(Owners(game), Lines(c.owners)) << c.what;
    EXPECT_EQ(CheckInvariant(game), "") << c.what;
  }
}

// A player may pick a pawn that cannot move; it can land nowhere, and another is picked instead.
TEST(Click, PickingABoxedInPawn) {
  Game game = GameFrom(
      {"1222...", "2222...", "2222...", "...o...", ".......", ".......", "......."}, Player::Blue);
  EXPECT_EQ(game.Click(1).kind, ClickResult::Kind::Picked);
  for (CellIndex cell = 0; cell < kCellCount; ++cell)
    EXPECT_EQ(game.LandingDistance(cell), 0) << cell;
  game.Click(3);
  EXPECT_EQ(game.Picked(), 3);
  EXPECT_EQ(game.LandingDistance(4), 1);
  EXPECT_EQ(CheckInvariant(game), "");
}

}  // namespace
}  // namespace plimo
