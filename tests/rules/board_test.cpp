// SPDX-License-Identifier: MIT
// Tests of the game's set-up and shared helpers: the starting position, the holders, the order in
// which a block of cells is visited, the colour of a player, and handing a cell to a player.
#include <gtest/gtest.h>

#include <vector>

#include "boards.h"
#include "game.h"
#include "invariant.h"

namespace plimo {
namespace {

using test_support::Codes;
using test_support::GameFrom;
using test_support::kStart;
using test_support::Lines;
using test_support::Pictures;

// A new game starts with green to play, nothing picked, one plain pawn per corner and the hole.
TEST(Board, NewGameIsTheStartingPosition) {
  const Game game = Game::NewGame();
  EXPECT_EQ(game.Player, 1);
  EXPECT_EQ(game.SelectedCell, kNoCell);
  EXPECT_EQ(game.TargetCell, kNoCell);
  EXPECT_EQ(Codes(game), Lines(kStart));
  EXPECT_EQ(Pictures(game),
            Lines({"g.....b", ".......", ".......", "...o...", ".......", ".......", "r.....p"}));
  EXPECT_EQ(CheckInvariant(game), "");
}

// The holders carry the fixed codes and their own pictures; only the four pawn holders show.
TEST(Board, HoldersHaveTheirCodesPicturesAndVisibility) {
  struct Case {
    HolderName name;
    std::string_view tag;
    bool visible;
  };
  const Case cases[] = {
      {HolderName::PawnGreen, "1", true},   {HolderName::PawnBlue, "2", true},
      {HolderName::PawnPurple, "3", true},  {HolderName::PawnRed, "4", true},
      {HolderName::KeYiGreen, "1", false},  {HolderName::KeYiBlue, "2", false},
      {HolderName::KeYiPurple, "3", false}, {HolderName::KeYiRed, "4", false},
      {HolderName::KeYiMove, "", false},    {HolderName::Spot, "0", false},
      {HolderName::Hole, "5", false},
  };
  const Game game = Game::NewGame();
  for (const Case& c : cases) {
    const Holder& holder = game.HolderOf(c.name);
    SCOPED_TRACE(FactsOf(c.name).name);
    EXPECT_EQ(holder.Tag.Text(), c.tag);
    EXPECT_EQ(holder.Picture, c.name);
    EXPECT_EQ(holder.Visible, c.visible);
  }
}

// Only the four pawn holders' visibility can be changed.
TEST(Board, OnlyPawnHoldersChangeVisibility) {
  Game game = Game::NewGame();
  game.SetVisible(HolderName::PawnPurple, false);
  game.SetVisible(HolderName::KeYiMove, true);
  game.SetVisible(HolderName::Hole, true);
  EXPECT_FALSE(game.HolderOf(HolderName::PawnPurple).Visible);
  EXPECT_FALSE(game.HolderOf(HolderName::KeYiMove).Visible);
  EXPECT_FALSE(game.HolderOf(HolderName::Hole).Visible);
}

// A block is visited column by column from the left, top to bottom within a column, clipped to
// the board, the centre cell included.
TEST(Board, BlockVisitOrderAndClipping) {
  struct Case {
    CellIndex centre;
    int radius;
    std::vector<CellIndex> cells;
  };
  std::vector<CellIndex> middle;  // the 5 x 5 block round the centre, column-major
  for (int x = 1; x <= 5; ++x) {
    for (int y = 1; y <= 5; ++y)
      middle.push_back(static_cast<CellIndex>(x + 7 * y));
  }
  const Case cases[] = {
      {0, 2, {0, 7, 14, 1, 8, 15, 2, 9, 16}},
      {24, 2, middle},
      {3, 1, {2, 9, 3, 10, 4, 11}},
      {48, 1, {40, 47, 41, 48}},
      {6, 2, {4, 11, 18, 5, 12, 19, 6, 13, 20}},
      {21, 1, {14, 21, 28, 15, 22, 29}},
      {24, 1, {16, 23, 30, 17, 24, 31, 18, 25, 32}},
  };
  for (const Case& c : cases) {
    std::vector<CellIndex> visited;
    Game::VisitBlock(c.centre, c.radius, [&](CellIndex cell) { visited.push_back(cell); });
    EXPECT_EQ(visited, c.cells) << "block of radius " << c.radius << " round " << c.centre;
  }
}

// A player's colour is found from the pawn holders' codes; other numbers have no colour.
TEST(Board, PlayerColourFollowsThePawnHolderCodes) {
  const Game game = Game::NewGame();
  EXPECT_EQ(game.PlayerColour(1), Colour::Green);
  EXPECT_EQ(game.PlayerColour(2), Colour::Blue);
  EXPECT_EQ(game.PlayerColour(3), Colour::Purple);
  EXPECT_EQ(game.PlayerColour(4), Colour::Red);
  for (int none : {0, 5, -1, 32767})
    EXPECT_EQ(game.PlayerColour(none), std::nullopt) << none;
}

// Claiming a cell gives it the current player's code and plain pawn picture, whatever it held;
// claiming an own cell changes nothing.
TEST(Board, ClaimCellGivesTheCellToThePlayer) {
  Game game = GameFrom(kStart, 3);
  const Game before = game;
  game.ClaimCell(48);
  EXPECT_EQ(game, before);
  for (CellIndex cell : {0, 1, 6, 24, 42})
    game.ClaimCell(cell);
  EXPECT_EQ(Codes(game),
            Lines({"33....3", ".......", ".......", "...3...", ".......", ".......", "3.....3"}));
  EXPECT_EQ(Pictures(game),
            Lines({"pp....p", ".......", ".......", "...p...", ".......", ".......", "p.....p"}));
}

// The hole is neither empty nor any player's: it holds up moves and counts for nobody.
TEST(Board, TheHoleIsNeitherEmptyNorAPawn) {
  Game game = Game::NewGame();
  EXPECT_FALSE(game.IsEmpty(24));
  EXPECT_TRUE(game.IsEmpty(23));
  for (std::int16_t player = 1; player <= 4; ++player) {
    game.Player = player;
    EXPECT_EQ(game.CountPawns(), 1) << "player " << player;
  }
}

// Codes are short decimal texts whose numeric value the counting rules read.
TEST(Board, TagTextReadsAndWritesDecimalCodes) {
  EXPECT_EQ(TagText::Of(0).Text(), "0");
  EXPECT_EQ(TagText::Of(4).Text(), "4");
  EXPECT_EQ(TagText::Of(-32768).Text(), "-32768");
  EXPECT_EQ(TagText::Of(32767).Value(), 32767);
  EXPECT_EQ(TagText("").Value(), 0);
  EXPECT_EQ(TagText("5").Value(), 5);
  EXPECT_EQ(TagText("-3").Value(), -3);
  EXPECT_NE(TagText(""), TagText("0"));
}

// The consistency check names the first thing wrong with a position, pictures and holders by
// name.
TEST(Board, InvariantNamesWhatIsWrong) {
  struct Case {
    void (*spoil)(Game&);
    std::string_view message;
  };
  const Case cases[] = {
      {[](Game& game) { game.Board(0).Picture = Picture::KeYiMove; },
       "cell 0: picture KeYiMove does not fit code \"1\""},
      {[](Game& game) { game.Board(6).Picture = Picture::KeYiGreen; },
       "cell 6: picture KeYiGreen does not fit code \"2\""},
      {[](Game& game) { game.SetVisible(HolderName::PawnBlue, false); },
       "indicator PawnBlue of a waiting player is hidden"},
      {[](Game& game) { game.Board(10).Picture = Picture::KeYiMove; },
       "cell 10: stray landing marker"},
      {[](Game& game) { game.Board(6).Picture = Picture::KeYiBlue; },
       "cell 6: marked pawn is not a movable pawn of Player"},
  };
  for (const Case& c : cases) {
    Game game = Game::NewGame();
    c.spoil(game);
    EXPECT_EQ(CheckInvariant(game), c.message);
  }
}

// A game is a value: a copy plays on without touching the original.
TEST(Board, CopyingAGameCopiesTheWholeGame) {
  const Game original = Game::NewGame();
  Game copy = original;
  copy.Board_Click(0);
  copy.Board_Click(8);
  EXPECT_NE(copy, original);
  EXPECT_EQ(original, Game::NewGame());
}

}  // namespace
}  // namespace plimo
