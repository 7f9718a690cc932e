// SPDX-License-Identifier: MIT
// Tests of what a screen reader hears after an act: the selection with its reach, the move with
// every cell that changed hands by former owner, who was passed over and whose turn it is, the
// end of the game, and silence after a click that changed nothing.
#include "words.h"

#include <gtest/gtest.h>

#include "boards.h"
#include "game.h"

namespace plimo {
namespace {

using test_support::Drawing;
using test_support::GameFrom;
using test_support::kLastEmptyCell;
using test_support::kPurpleBoxedIn;
using test_support::kStart;

// Each act: a position, the player to move, the clicks before the one spoken of, that click, and
// what is said after it.
TEST(Words, EachActIsToldFromTheGameBeforeAndAfter) {
  struct Act {
    const char* what;
    Drawing codes;
    std::int16_t player;
    std::vector<int> before;
    int click;
    const char* said;
  };
  const Act acts[] = {
      {"a selection", kStart, 1, {}, 0, "Selected: clone to 3 cells, jump to 5 cells."},
      {"a clone",
       kStart,
       1,
       {0},
       8,
       "Green cloned from row 1, column 1 to row 2, column 2. Blue to play."},
      {"a jump taking two colours and the hole, the last purple pawn among them",
       {"1.....2", "...2...", "...2...", "..3o...", ".......", ".......", "4......"},
       1,
       {0},
       16,
       "Green jumped from row 1, column 1 to row 3, column 3. Took from blue: row 2, column 4 "
       "and row 3, column 4. Took from purple: row 4, column 3. Took the hole at row 4, column 4. "
       "Purple has no pawn left. Blue to play."},
      {"a move after which a boxed-in player is passed over",
       kPurpleBoxedIn,
       2,
       {0},
       1,
       "Blue cloned from row 1, column 1 to row 1, column 2. Purple cannot move. Red to play."},
      {"a move after which nobody can move",
       kLastEmptyCell,
       2,
       {47},
       48,
       "Blue cloned from row 7, column 6 to row 7, column 7. Took from green: row 6, column 6 "
       "and row 6, column 7. Nobody can move: the game is over. Pawns: green 7, blue 13, purple 6 "
       "and red 22."},
      {"a click on an empty cell that is no landing", kStart, 1, {}, 20, ""},
      {"picking the picked pawn again", kStart, 1, {0}, 0, ""},
      {"a click off the board", kStart, 1, {0}, 49, ""},
  };
  for (const Act& act : acts) {
    Game game = GameFrom(act.codes, act.player);
    game.GetKeYi();
    for (int cell : act.before)
      game.Board_Click(cell);
    const Game before = game;
    game.Board_Click(act.click);
    EXPECT_EQ(words::AfterClick(before, game, static_cast<CellIndex>(act.click)), act.said)
        << act.what;
  }
}

// The turn text names the player to move until nobody can move, and then says so.
TEST(Words, TurnTextNeverClaimsATurnThatCannotBePlayed) {
  Game game = Game::NewGame();
  EXPECT_EQ(words::TurnText(game), "Green to play");
  game.Player = 4;
  EXPECT_EQ(words::TurnText(game), "Red to play");
  game = GameFrom({"1123444", "2223444", "3333444", "444o444", "4444444", "1111111", "2222222"}, 2);
  EXPECT_EQ(words::TurnText(game), "Nobody can move: the game is over");
}

// A cell's name is its place and what it shows; a landing cell says whether it clones or jumps.
TEST(Words, CellNamesSayPlaceAndContent) {
  Game game = Game::NewGame();
  EXPECT_EQ(words::CellName(game, 6), "row 1, column 7: blue pawn");
  EXPECT_EQ(words::CellName(game, 24), "row 4, column 4: hole");
  game.Board_Click(0);
  EXPECT_EQ(words::CellName(game, 0), "row 1, column 1: green pawn");
  EXPECT_EQ(words::CellName(game, 8), "row 2, column 2: clone here");
  EXPECT_EQ(words::CellName(game, 16), "row 3, column 3: jump here");
  EXPECT_EQ(words::CellName(game, 17), "row 3, column 4: empty");
  game.Board_Click(8);
  EXPECT_EQ(words::CellName(game, 6), "row 1, column 7: blue pawn, can move");
}

}  // namespace
}  // namespace plimo
