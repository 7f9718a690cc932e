// SPDX-License-Identifier: MIT
// Tests of the game's set-up and shared helpers: the starting position, the order in which a block
// of cells is visited, the players and owners, the turn order, and the consistency check.
#include <gtest/gtest.h>

#include <vector>

#include "boards.h"
#include "game.h"
#include "invariant.h"
#include "scenarios.h"

namespace plimo {
namespace {

using test_support::GameFrom;
using test_support::kStart;
using test_support::Lines;
using test_support::Owners;

// A new game starts with green to play, nothing picked, one pawn per corner and the hole.
TEST(Board, NewGameIsTheStartingPosition) {
  const Game game = Game::NewGame();
  EXPECT_EQ(game.ToMove(), Player::Green);
  EXPECT_EQ(game.Picked(), kNoCell);
  EXPECT_EQ(Owners(game), Lines(kStart));
  for (const Player player : kPlayers)
    EXPECT_EQ(game.PawnCount(player), 1);
  EXPECT_TRUE(game.AnyoneCanMove());
  EXPECT_EQ(CheckInvariant(game), "");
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

// The turn goes green, blue, purple, red and round to green; each player owns the pawns of its
// own colour, and the empty cells and the hole belong to no player.
TEST(Board, PlayersOwnersAndTurnOrder) {
  const Player next[] = {Player::Blue, Player::Purple, Player::Red, Player::Green};
  const Owner owner[] = {Owner::Green, Owner::Blue, Owner::Purple, Owner::Red};
  for (std::size_t i = 0; i < kPlayers.size(); ++i) {
    EXPECT_EQ(NextPlayer(kPlayers[i]), next[i]);
    EXPECT_EQ(OwnerOf(kPlayers[i]), owner[i]);
    EXPECT_EQ(PlayerOf(owner[i]), kPlayers[i]);
  }
  EXPECT_EQ(PlayerOf(Owner::Empty), std::nullopt);
  EXPECT_EQ(PlayerOf(Owner::Hole), std::nullopt);
}

// The hole is neither empty nor any player's: it holds up moves and counts for nobody.
TEST(Board, TheHoleIsNeitherEmptyNorAPawn) {
  const Game game = Game::NewGame();
  EXPECT_FALSE(game.IsEmpty(24));
  EXPECT_TRUE(game.IsEmpty(23));
  for (const Player player : kPlayers)
    EXPECT_EQ(game.PawnCount(player), 1) << static_cast<int>(player);
}

// The consistency check names the first thing wrong with a position.
TEST(Board, InvariantNamesWhatIsWrong) {
  struct Case {
    void (*spoil)(Game&);
    std::string_view message;
  };
  const Case cases[] = {
      {[](Game& game) { game.SetToMove(static_cast<Player>(4)); }, "player to move 4"},
      {[](Game& game) { game.SetOwner(3, static_cast<Owner>(6)); }, "cell 3: owner 6"},
      {[](Game& game) { game.SetOwner(10, Owner::Hole); }, "cell 10: a hole off the centre"},
      {[](Game& game) { game.SetPicked(6); }, "picked cell 6 is not a pawn of the player to move"},
      {[](Game& game) { game.SetPicked(49); },
       "picked cell 49 is not a pawn of the player to move"},
      {[](Game& game) { game = GameFrom(test_support::kPurpleBoxedIn, Player::Purple); },
       "the player to move cannot move while others can"},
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
  test_support::Play(copy, test_support::kGreenClonesFirst);
  EXPECT_NE(copy, original);
  EXPECT_EQ(original, Game::NewGame());
}

}  // namespace
}  // namespace plimo
