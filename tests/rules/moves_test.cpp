// SPDX-License-Identifier: MIT
// Tests of a single move: its distance, whether a pawn can move, the one-step clone and two-step
// jump, the conversion of the cells round the landing cell, and the clearing of markers.
#include <gtest/gtest.h>

#include "boards.h"
#include "game.h"

namespace plimo {
namespace {

using test_support::Codes;
using test_support::GameFrom;
using test_support::kStart;
using test_support::Lines;
using test_support::Pictures;

// A move's distance is the larger of its column and row steps.
TEST(Moves, DistanceIsTheKingMoveDistance) {
  struct Case {
    CellIndex from, to;
    int distance;
  };
  const Case cases[] = {{0, 8, 1},  {0, 16, 2}, {0, 14, 2}, {0, 1, 1},   {24, 10, 2},
                        {6, 12, 1}, {6, 20, 2}, {48, 0, 6}, {42, 36, 1}, {13, 7, 6}};
  Game game = Game::NewGame();
  for (const Case& c : cases) {
    game.SelectedCell = c.from;
    game.TargetCell = c.to;
    EXPECT_EQ(game.Distance(), c.distance) << c.from << " -> " << c.to;
    std::swap(game.SelectedCell, game.TargetCell);
    EXPECT_EQ(game.Distance(), c.distance) << c.to << " -> " << c.from;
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

// A one-step move clones the pawn; a two-step move carries it over and empties the start. Either
// way the pick is dropped and the turn is not passed yet.
TEST(Moves, CloneKeepsTheStartAndJumpEmptiesIt) {
  struct Case {
    const char* what;
    CellIndex target;
    void (Game::*move)();
    test_support::Drawing codes, pictures;
  };
  const Case cases[] = {
      {"clone",
       8,
       &Game::PawnClone,
       {"1.....2", ".1.....", ".......", "...o...", ".......", ".......", "4.....3"},
       {"g.....b", ".g.....", ".......", "...o...", ".......", ".......", "r.....p"}},
      // Landing on 16 also takes the hole next to it.
      {"jump",
       16,
       &Game::PawnJump,
       {"......2", ".......", "..1....", "...1...", ".......", ".......", "4.....3"},
       {"......b", ".......", "..g....", "...g...", ".......", ".......", "r.....p"}},
  };
  for (const Case& c : cases) {
    Game game = Game::NewGame();
    game.SelectedCell = 0;
    game.TargetCell = c.target;
    (game.*c.move)();
    EXPECT_EQ(Codes(game), Lines(c.codes)) << c.what;
    EXPECT_EQ(Pictures(game), Lines(c.pictures)) << c.what;
    EXPECT_EQ(game.SelectedCell, kNoCell) << c.what;
    EXPECT_EQ(game.TargetCell, kNoCell) << c.what;
    EXPECT_EQ(game.Player, 1) << c.what;
  }
}

// Landing converts every non-empty cell round the landing cell, of any colour; cells two steps
// away keep their owner.
TEST(Moves, CaptureConvertsTheRingRoundTheLandingCell) {
  Game game =
      GameFrom({".....4.", "..2.3..", ".......", ".1.o...", ".......", ".......", "......3"}, 1);
  game.SelectedCell = 22;  // the green pawn
  game.TargetCell = 10;    // between blue and purple, two steps from red and the hole
  game.PawnJump();
  EXPECT_EQ(Codes(game),
            Lines({".....4.", "..111..", ".......", "...o...", ".......", ".......", "......3"}));
  EXPECT_EQ(Pictures(game),
            Lines({".....r.", "..ggg..", ".......", "...o...", ".......", ".......", "......p"}));
}

// Landing next to the hole turns it into a pawn of the mover that then moves like any pawn, and
// a jump away from it leaves an ordinary empty cell in the centre.
TEST(Moves, TheCapturedHoleBecomesAnOrdinaryPawn) {
  for (CellIndex landing : {16, 17, 18, 23, 25, 30, 31, 32}) {
    Game game =
        GameFrom({".......", ".......", ".......", "...o...", ".......", ".......", "......4"}, 4);
    game.Board(landing) = {TagText("4"), Picture::PawnRed};  // as if red had just landed
    game.TargetCell = landing;
    game.Capture();
    game.TargetCell = kNoCell;
    EXPECT_EQ(game.Board(24).Tag.Text(), "4") << landing;
    EXPECT_EQ(game.Board(24).Picture, Picture::PawnRed) << landing;
    EXPECT_EQ(game.CountPawns(), 3) << landing;
  }

  Game game =
      GameFrom({".......", ".......", ".......", "...4...", ".......", ".......", "......."}, 4);
  game.SelectedCell = 24;
  game.TargetCell = 10;
  game.PawnJump();
  EXPECT_TRUE(game.IsEmpty(24));
  EXPECT_EQ(game.Board(24).Picture, Picture::Spot);
}

// Clearing markers puts back the plain picture of every marker of every colour and touches no
// code; a board without markers is left as it is.
TEST(Moves, RemoveKeYiRestoresPlainPictures) {
  Game game = GameFrom(kStart, 2);
  const Game plain = game;
  game.RemoveKeYi();
  EXPECT_EQ(game, plain);

  game.Board(0).Picture = Picture::KeYiGreen;
  game.Board(6).Picture = Picture::KeYiBlue;
  game.Board(48).Picture = Picture::KeYiPurple;
  game.Board(42).Picture = Picture::KeYiRed;
  for (CellIndex cell : {1, 8, 40})
    game.Board(cell).Picture = Picture::KeYiMove;
  game.RemoveKeYi();
  EXPECT_EQ(game, plain);
}

}  // namespace
}  // namespace plimo
