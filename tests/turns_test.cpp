// SPDX-License-Identifier: MIT
// Tests of passing the turn: the order green, blue, purple, red, skipping players with no pawn,
// passing over players who cannot move, the indicators shown on the way, the markers of the new
// player's movable pawns, and the end of the game when nobody can move.
#include <gtest/gtest.h>

#include "board.h"
#include "boards.h"
#include "invariant.h"

namespace plimo {
namespace {

using test_support::GameFrom;
using test_support::Lines;
using test_support::Pictures;

void HideAllIndicators(Game& game) {
  for (HolderName h :
       {HolderName::PawnGreen, HolderName::PawnBlue, HolderName::PawnPurple, HolderName::PawnRed}) {
    game.SetVisible(h, false);
  }
}

std::array<bool, 4> Indicators(const Game& game) {
  return {game.HolderOf(HolderName::PawnGreen).Visible, game.HolderOf(HolderName::PawnBlue).Visible,
          game.HolderOf(HolderName::PawnPurple).Visible,
          game.HolderOf(HolderName::PawnRed).Visible};
}

// Counting pawns counts the current player's cells, a captured hole included.
TEST(Turns, CountPawnsCountsThePlayersCells) {
  Game game =
      GameFrom({"11...22", ".......", ".......", "...3...", ".......", ".......", "4.....3"}, 1);
  const int expected[] = {2, 2, 2, 1};
  for (std::int16_t player = 1; player <= 4; ++player) {
    game.Player = player;
    EXPECT_EQ(game.CountPawns(), expected[player - 1]) << "player " << player;
  }
}

// The turn passes to the next player in order, wrapping from red to green, and shows again the
// indicator of the player whose turn ended; the new player's movable pawns are marked.
TEST(Turns, NextTurnGoesRoundInOrder) {
  struct Case {
    std::int16_t from, to;
    HolderName shown;
  };
  const Case cases[] = {{1, 2, HolderName::PawnGreen},
                        {2, 3, HolderName::PawnBlue},
                        {3, 4, HolderName::PawnPurple},
                        {4, 1, HolderName::PawnRed}};
  for (const Case& c : cases) {
    Game game = Game::NewGame();
    game.Player = c.from;
    HideAllIndicators(game);
    game.NextTurn();
    EXPECT_EQ(game.Player, c.to);
    std::array<bool, 4> expected{};
    expected[static_cast<std::size_t>(c.shown)] = true;
    EXPECT_EQ(Indicators(game), expected) << "from " << c.from;
  }
  Game game = Game::NewGame();
  game.NextTurn();
  EXPECT_EQ(Pictures(game),
            Lines({"g.....B", ".......", ".......", "...o...", ".......", ".......", "r.....p"}));
  EXPECT_EQ(CheckInvariant(game), "");
}

// A player with no pawn is skipped, and the indicators of every player passed are shown.
TEST(Turns, PlayerWithoutPawnsIsSkipped) {
  Game game =
      GameFrom({"1......", ".......", ".......", "...o...", ".......", ".......", "4.....3"}, 1);
  HideAllIndicators(game);
  game.NextTurn();
  EXPECT_EQ(game.Player, 3);
  EXPECT_EQ(Indicators(game), (std::array<bool, 4>{true, true, false, false}));
  EXPECT_EQ(Pictures(game),
            Lines({"g......", ".......", ".......", "...o...", ".......", ".......", "r.....P"}));
}

// A player whose pawns are all boxed in is passed over without marks, and gets the turn again as
// soon as a move frees a cell within reach.
TEST(Turns, BlockedPlayerIsPassedOverUntilFreed) {
  // Purple's two pawns on the right edge are walled in by red: no empty cell within two steps.
  Game game =
      GameFrom({"2......", ".......", "....444", "....444", "....443", "....443", "1...444"}, 2);
  HideAllIndicators(game);
  game.NextTurn();
  EXPECT_EQ(game.Player, 4);
  EXPECT_EQ(Indicators(game), (std::array<bool, 4>{false, true, true, false}));
  EXPECT_EQ(game.Board(34).Picture, Picture::PawnPurple);
  EXPECT_EQ(game.Board(41).Picture, Picture::PawnPurple);

  // Red jumps out of the block, leaving an empty cell next to purple: purple moves again.
  game.Board_Click(46);
  game.Board_Click(44);
  EXPECT_EQ(game.Player, 1);
  game.Board_Click(42);
  game.Board_Click(43);  // green clones next to red's cell 44 and converts it
  EXPECT_EQ(game.Player, 2);
  game.Board_Click(0);
  game.Board_Click(1);
  EXPECT_EQ(game.Player, 3);
  EXPECT_EQ(game.Board(41).Picture, Picture::KeYiPurple) << Pictures(game);
  EXPECT_EQ(CheckInvariant(game), "");
}

// While one player alone has pawns, the turn comes straight back to that player, marked.
TEST(Turns, LonePlayerGetsTheTurnBack) {
  Game game =
      GameFrom({".......", ".......", ".......", "...o...", ".......", ".......", "4......"}, 4);
  HideAllIndicators(game);
  game.Board_Click(42);
  game.Board_Click(35);
  EXPECT_EQ(game.Player, 4);
  EXPECT_EQ(Pictures(game),
            Lines({".......", ".......", ".......", "...o...", ".......", "R......", "R......"}));
  EXPECT_EQ(Indicators(game), (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(CheckInvariant(game), "");
}

// When no player can move, passing the turn stops after one round at the player who moved, with
// nothing marked and every indicator shown; the game is then over.
TEST(Turns, NobodyCanMoveEndsTheGame) {
  Game game =
      GameFrom({"1123444", "2223444", "3333444", "444o444", "4444444", "1111111", "222222."}, 2);
  HideAllIndicators(game);
  game.Board_Click(47);  // blue fills the last empty cell
  game.Board_Click(48);
  EXPECT_EQ(game.Player, 2);
  EXPECT_EQ(Indicators(game), (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(game.SelectedCell, kNoCell);
  EXPECT_EQ(Pictures(game).find_first_of("GBPR*"), std::string::npos) << Pictures(game);
  EXPECT_EQ(CheckInvariant(game), "");

  // Picking a pawn still works but marks nothing; no click can move; ticks blink blue.
  game.Board_Click(47);
  EXPECT_EQ(game.SelectedCell, 47);
  EXPECT_EQ(Pictures(game).find('*'), std::string::npos);
  const Game over = game;
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (game.Board(static_cast<CellIndex>(cell)).Tag.Text() != "2") game.Board_Click(cell);
  }
  EXPECT_EQ(game, over);
  game.Timer1_Timer();
  EXPECT_FALSE(game.HolderOf(HolderName::PawnBlue).Visible);
}

// Asking for markers when the player cannot move hands the turn on.
TEST(Turns, GetKeYiPassesOnWhenNothingCanMove) {
  Game game =
      GameFrom({"1222...", "2222...", "2222...", "...o...", ".......", ".......", "......."}, 1);
  game.GetKeYi();
  EXPECT_EQ(game.Player, 2);
  EXPECT_EQ(game.Board(3).Picture, Picture::KeYiBlue);
  EXPECT_EQ(game.Board(1).Picture, Picture::PawnBlue);  // boxed in: not marked
}

}  // namespace
}  // namespace plimo
