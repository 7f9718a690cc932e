// SPDX-License-Identifier: MIT
// Tests of passing the turn: the order green, blue, purple, red, skipping players with no pawn,
// passing over players who cannot move, the indicators shown on the way, the markers of the new
// player's movable pawns, and the end of the game when nobody can move.
#include <gtest/gtest.h>

#include "boards.h"
#include "game.h"
#include "invariant.h"

namespace plimo {
namespace {

using test_support::Drawing;
using test_support::GameFrom;
using test_support::kLastEmptyCell;
using test_support::kPurpleBoxedIn;
using test_support::kStart;
using test_support::Lines;
using test_support::Pictures;

void HideAllIndicators(Game& game) {
  for (Colour colour : kColours)
    game.SetVisible(HoldersOf(colour).pawn, false);
}

// The indicators' visibility in turn order: green, blue, purple, red.
std::array<bool, 4> Indicators(const Game& game) {
  std::array<bool, 4> shown{};
  for (std::size_t i = 0; i < kColours.size(); ++i)
    shown[i] = game.HolderOf(HoldersOf(kColours[i]).pawn).Visible;
  return shown;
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

// Each hand-over: the turn goes to the next player in order, wrapping from red to green, skips a
// player with no pawn and passes over one whose pawns are all boxed in, showing again the
// indicator of each player whose turn ends; the new player's movable pawns are marked, and when
// nobody can move the turn rests after one round with the player who moved, nothing marked.
TEST(Turns, HandOverFollowsTheTurnRules) {
  struct HandOver {
    const char* what;
    Drawing codes;
    std::int16_t player;
    void (*end_turn)(Game&);
    std::int16_t next;
    std::array<bool, 4> shown;  // every indicator is hidden before the hand-over
    Drawing pictures;
  };
  const auto next_turn = [](Game& game) { game.NextTurn(); };
  const HandOver cases[] = {
      {"green to blue",
       kStart,
       1,
       next_turn,
       2,
       {true, false, false, false},
       {"g.....B", ".......", ".......", "...o...", ".......", ".......", "r.....p"}},
      {"blue to purple",
       kStart,
       2,
       next_turn,
       3,
       {false, true, false, false},
       {"g.....b", ".......", ".......", "...o...", ".......", ".......", "r.....P"}},
      {"purple to red",
       kStart,
       3,
       next_turn,
       4,
       {false, false, true, false},
       {"g.....b", ".......", ".......", "...o...", ".......", ".......", "R.....p"}},
      {"red round to green",
       kStart,
       4,
       next_turn,
       1,
       {false, false, false, true},
       {"G.....b", ".......", ".......", "...o...", ".......", ".......", "r.....p"}},
      {"blue without pawns is skipped",
       {"1......", ".......", ".......", "...o...", ".......", ".......", "4.....3"},
       1,
       next_turn,
       3,
       {true, true, false, false},
       {"g......", ".......", ".......", "...o...", ".......", ".......", "r.....P"}},
      {"boxed-in purple is passed over, unmarked",
       kPurpleBoxedIn,
       2,
       next_turn,
       4,
       {false, true, true, false},
       {"b......", ".......", "....RRR", "....RRR", "....RRp", "....RRp", "g...RRr"}},
      {"a lone player gets the turn back, marked",
       {".......", ".......", ".......", "...o...", ".......", ".......", "4......"},
       4,
       [](Game& game) {
         game.Board_Click(42);
         game.Board_Click(35);
       },
       4,
       {true, true, true, true},
       {".......", ".......", ".......", "...o...", ".......", "R......", "R......"}},
      {"nobody can move: the turn rests with the mover",
       kLastEmptyCell,
       2,
       [](Game& game) {
         game.Board_Click(47);  // blue fills the last empty cell
         game.Board_Click(48);
       },
       2,
       {true, true, true, true},
       {"ggbprrr", "bbbprrr", "pppprrr", "rrrorrr", "rrrrrrr", "gggggbb", "bbbbbbb"}},
      {"asking for markers when nothing can move hands the turn on",
       {"1222...", "2222...", "2222...", "...o...", ".......", ".......", "......."},
       1,
       [](Game& game) { game.GetKeYi(); },
       2,
       {true, false, false, false},
       {"gbBB...", "BBBB...", "BBBB...", "...o...", ".......", ".......", "......."}},
  };
  for (const HandOver& c : cases) {
    Game game = GameFrom(c.codes, c.player);
    // Played with the indicators left showing, as in a game, the hand-over leaves it consistent.
    Game unhidden = game;
    c.end_turn(unhidden);
    EXPECT_EQ(CheckInvariant(unhidden), "") << c.what;

    HideAllIndicators(game);
    c.end_turn(game);
    EXPECT_EQ(game.Player, c.next) << c.what;
    EXPECT_EQ(game.SelectedCell, kNoCell) << c.what;
    EXPECT_EQ(Indicators(game), c.shown) << c.what;
    EXPECT_EQ(Pictures(game), Lines(c.pictures)) << c.what;
  }
}

// A player passed over for being boxed in gets the turn again as soon as a move frees a cell
// within reach.
TEST(Turns, BlockedPlayerIsFreed) {
  Game game = GameFrom(kPurpleBoxedIn, 2);
  game.NextTurn();
  ASSERT_EQ(game.Player, 4);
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

// Once nobody can move, picking a pawn still works but marks nothing, no click can move, and
// ticks blink the player the turn rests with.
TEST(Turns, ClicksAfterTheGameEnds) {
  Game game = GameFrom(kLastEmptyCell, 2);
  game.Board_Click(47);  // blue fills the last empty cell
  game.Board_Click(48);
  ASSERT_EQ(game.Player, 2);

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

}  // namespace
}  // namespace plimo
