// SPDX-License-Identifier: MIT
// Tests of clicks on the board: picking a pawn marks where it can land, a click on a marked cell
// makes the move and passes the turn, and every other click changes nothing.
#include <gtest/gtest.h>

#include "game.h"
#include "boards.h"
#include "invariant.h"

namespace plimo {
namespace {

using test_support::Codes;
using test_support::GameFrom;
using test_support::Lines;
using test_support::Pictures;

// Green's first move, click by click: pick the corner pawn, clone it one step, and hand the turn
// to blue with blue's pawn marked.
TEST(Click, RoadOfOneMove) {
  Game game = Game::NewGame();
  game.Board_Click(0);
  EXPECT_EQ(game.SelectedCell, 0);
  EXPECT_EQ(game.TargetCell, kNoCell);
  EXPECT_EQ(Pictures(game),
            Lines({"g**...b", "***....", "***....", "...o...", ".......", ".......", "r.....p"}));
  EXPECT_EQ(CheckInvariant(game), "");

  game.Board_Click(8);
  EXPECT_EQ(game.Player, 2);
  EXPECT_EQ(game.SelectedCell, kNoCell);
  EXPECT_EQ(game.TargetCell, kNoCell);
  EXPECT_EQ(Codes(game),
            Lines({"1.....2", ".1.....", ".......", "...o...", ".......", ".......", "4.....3"}));
  EXPECT_EQ(Pictures(game),
            Lines({"g.....B", ".g.....", ".......", "...o...", ".......", ".......", "r.....p"}));
  EXPECT_TRUE(game.HolderOf(HolderName::PawnGreen).Visible);
  EXPECT_EQ(CheckInvariant(game), "");
}

// Picking the same pawn again leaves the same selection; picking another own pawn moves the
// landing marks to the new pawn's reach, cells in reach of both included.
TEST(Click, PickingAgainReplacesTheSelection) {
  Game game =
      GameFrom({"1......", ".......", "...1...", "...o...", ".......", ".......", "......."});
  game.Board_Click(0);
  const Game picked = game;
  game.Board_Click(0);
  EXPECT_EQ(game, picked);

  game.Board_Click(17);
  EXPECT_EQ(game.SelectedCell, 17);
  EXPECT_EQ(Pictures(game),
            Lines({"g*****.", ".*****.", ".**g**.", ".**o**.", ".*****.", ".......", "......."}));
  EXPECT_EQ(CheckInvariant(game), "");
}

// A click on an unmarked empty cell, another player's pawn, the hole, a marked cell with nothing
// picked, or outside the board is ignored, with or without a pawn picked.
TEST(Click, OtherClicksChangeNothing) {
  struct Case {
    const char* what;
    bool picked;
    int cell;
  };
  const Case cases[] = {
      {"empty cell out of reach", false, 40},
      {"empty cell out of reach", true, 40},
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
    if (c.picked) game.Board_Click(0);
    const Game before = game;
    game.Board_Click(c.cell);
    EXPECT_EQ(game, before) << c.what << (c.picked ? ", pawn picked" : "");
  }

  // Stray landing marks that play never leaves: one with nothing picked, and one out of the
  // picked pawn's reach, which must not pass the turn with the move half begun.
  for (const bool picked : {false, true}) {
    Game game = Game::NewGame();
    if (picked) game.Board_Click(0);
    game.Board(40).Picture = Picture::KeYiMove;
    const Game before = game;
    game.Board_Click(40);
    EXPECT_EQ(game, before) << (picked ? "pawn picked" : "nothing picked");
  }
}

// A click on a marked cell one step away clones, two steps away jumps; the captures are made
// before the turn passes, and the next player's movable pawns are marked before the click returns.
TEST(Click, MarkedCellMakesTheMove) {
  struct Case {
    const char* what;
    CellIndex pawn, target;
    test_support::Drawing pictures;
  };
  const Case cases[] = {
      {"clone",
       4,
       5,
       {"g..gggg", "......g", ".......", "...o...", ".......", ".......", "R......"}},
      {"jump",
       3,
       12,
       {"g...g.g", ".....gg", ".......", "...o...", ".......", ".......", "R......"}},
  };
  for (const Case& c : cases) {
    // Both blue pawns stand next to the landing cell and purple has none, so red plays next.
    Game game =
        GameFrom({"1..11.2", "......2", ".......", "...o...", ".......", ".......", "4......"});
    game.Board_Click(c.pawn);
    game.Board_Click(c.target);
    EXPECT_EQ(game.Player, 4) << c.what;
    EXPECT_EQ(Pictures(game), Lines(c.pictures)) << c.what;
    EXPECT_EQ(CheckInvariant(game), "") << c.what;
  }
}

// A player who picks a pawn that cannot move must pick another; the movable-pawn marks do not
// come back during that turn.
TEST(Click, PickingABoxedInPawnMarksNothing) {
  Game game =
      GameFrom({"1222...", "2222...", "2222...", "...o...", ".......", ".......", "......."}, 2);
  game.GetKeYi();
  ASSERT_EQ(game.Board(3).Picture, Picture::KeYiBlue);
  game.Board_Click(1);  // boxed in
  EXPECT_EQ(game.SelectedCell, 1);
  EXPECT_EQ(Pictures(game),
            Lines({"gbbb...", "bbbb...", "bbbb...", "...o...", ".......", ".......", "......."}));
  game.Board_Click(3);
  EXPECT_EQ(game.SelectedCell, 3);
  EXPECT_EQ(game.Board(4).Picture, Picture::KeYiMove);
  EXPECT_EQ(game.Board(7).Picture, Picture::PawnBlue);
  EXPECT_EQ(CheckInvariant(game), "");
}

}  // namespace
}  // namespace plimo
