// SPDX-License-Identifier: MIT
// Tests of passing the turn: the order green, blue, purple, red, skipping players with no pawn,
// passing over players who cannot move (and saying so), and the end of the game when nobody can
// move.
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
using test_support::Move;

// The players a move passed over, in order.
std::vector<Player> PassedOver(const ClickResult& result) {
  return {result.passed_over.begin(), result.passed_over.begin() + result.passed_over_count};
}

// Counting pawns counts a player's cells, a captured hole included.
TEST(Turns, PawnCountCountsThePlayersCells) {
  const Game game =
      GameFrom({"11...22", ".......", ".......", "...3...", ".......", ".......", "4.....3"});
  const int expected[] = {2, 2, 2, 1};
  for (std::size_t i = 0; i < kPlayers.size(); ++i)
    EXPECT_EQ(game.PawnCount(kPlayers[i]), expected[i]) << i;
}

// Each move hands the turn to the next player in order, wrapping from red to green, skips a player
// with no pawn and passes over one whose pawns are all boxed in, naming it; when nobody can move
// the turn rests after one round with the player who moved.
TEST(Turns, HandOverFollowsTheTurnRules) {
  struct HandOver {
    Move move;
    Player next;
    std::vector<Player> passed_over;
  };
  const HandOver cases[] = {
      {test_support::kGreenClonesFirst, Player::Blue, {}},
      {{"blue to purple", kStart, Player::Blue, 6, 12}, Player::Purple, {}},
      {{"purple to red", kStart, Player::Purple, 48, 40}, Player::Red, {}},
      {{"red round to green", kStart, Player::Red, 42, 36}, Player::Green, {}},
      {test_support::kBlueWithoutPawnsIsSkipped, Player::Purple, {}},
      // Blue's clone at 1 leaves purple walled in.
      {test_support::kBoxedInPurpleIsPassedOver, Player::Red, {Player::Purple}},
      {{"a lone player gets the turn back",
        {".......", ".......", ".......", "...o...", ".......", ".......", "4......"},
        Player::Red,
        42,
        35},
       Player::Red,
       {}},
      {{"everyone else boxed in: the others passed over in turn order, the mover again",
        {"11122..", "3332222", "4442222", "111o111", "3333333", "4444444", "1111111"},
        Player::Blue,
        4,
        5},
       Player::Blue,
       {Player::Purple, Player::Red, Player::Green}},
      // Nobody can move after it: the round goes past everyone else, who still have pawns, and
      // the turn rests with the mover.
      {test_support::kBlueFillsTheLastCell,
       Player::Blue,
       {Player::Purple, Player::Red, Player::Green}},
  };
  for (const HandOver& c : cases) {
    const Move& move = c.move;
    Game game = move.Before();
    const ClickResult result = test_support::Play(game, move);
    ASSERT_EQ(result.kind, ClickResult::Kind::Moved) << move.what;
    EXPECT_EQ(result.player, move.player) << move.what;
    EXPECT_EQ(game.ToMove(), c.next) << move.what;
    EXPECT_EQ(game.Picked(), kNoCell) << move.what;
    EXPECT_EQ(PassedOver(result), c.passed_over) << move.what;
    EXPECT_EQ(CheckInvariant(game), "") << move.what;
  }
}

// A player passed over for being boxed in gets the turn again as soon as a move frees a cell
// within reach.
TEST(Turns, BlockedPlayerIsFreed) {
  Game game = test_support::kBoxedInPurpleIsPassedOver.Before();
  test_support::Play(game, test_support::kBoxedInPurpleIsPassedOver);
  ASSERT_EQ(game.ToMove(), Player::Red);

  // Red jumps out of the block, leaving an empty cell next to purple: purple moves again.
  game.Click(46);
  game.Click(44);
  EXPECT_EQ(game.ToMove(), Player::Green);
  game.Click(42);
  game.Click(43);  // green clones next to red's cell 44 and takes it
  EXPECT_EQ(game.ToMove(), Player::Blue);
  game.Click(0);
  game.Click(7);
  EXPECT_EQ(game.ToMove(), Player::Purple);
  EXPECT_TRUE(game.IsMovable(41));
  EXPECT_EQ(CheckInvariant(game), "");
}

// Once nobody can move, picking a pawn still works but it can land nowhere, and no click moves.
TEST(Turns, ClicksAfterTheGameEnds) {
  Game game = test_support::kBlueFillsTheLastCell.Before();
  test_support::Play(game, test_support::kBlueFillsTheLastCell);
  ASSERT_EQ(game.ToMove(), Player::Blue);
  ASSERT_FALSE(game.AnyoneCanMove());

  EXPECT_EQ(game.Click(47).kind, ClickResult::Kind::Picked);
  EXPECT_EQ(game.Picked(), 47);
  const Game over = game;
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (game.At(static_cast<CellIndex>(cell)) != Owner::Blue) {
      EXPECT_EQ(game.Click(cell).kind, ClickResult::Kind::Nothing) << cell;
    }
  }
  EXPECT_EQ(game, over);
}

}  // namespace
}  // namespace plimo
