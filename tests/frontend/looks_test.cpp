// SPDX-License-Identifier: MIT
// Tests of the blinking turn indicator: each tick shows or hides the current player's pawn
// picture in the side panel and touches nothing else.
#include <gtest/gtest.h>

#include "game.h"
#include "boards.h"

namespace plimo {
namespace {

// A tick toggles the current player's indicator only, and changes nothing else in the game.
TEST(Indicator, TickTogglesTheCurrentPlayersIndicatorOnly) {
  const HolderName indicators[] = {HolderName::PawnGreen, HolderName::PawnBlue,
                                   HolderName::PawnPurple, HolderName::PawnRed};
  for (std::int16_t player = 1; player <= 4; ++player) {
    Game game = Game::NewGame();
    game.Board_Click(0);  // a pawn picked mid-turn, so the tick meets markers and a selection
    game.Player = player;
    const Game before = game;
    game.Timer1_Timer();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(game.HolderOf(indicators[i]).Visible, i != player - 1) << "player " << player;
    }
    game.Timer1_Timer();
    EXPECT_EQ(game, before) << "player " << player;
  }
}

// A player number with no colour blinks nothing.
TEST(Indicator, TickWithoutAColourDoesNothing) {
  Game game = Game::NewGame();
  game.Player = 0;
  const Game before = game;
  game.Timer1_Timer();
  EXPECT_EQ(game, before);
}

// The indicator of a player who is skipped stays shown while the others play.
TEST(Indicator, SkippedPlayerNeverBlinks) {
  Game game = test_support::GameFrom(
      {"1......", ".......", ".......", "...o...", ".......", ".......", "4.....3"});
  for (int step = 0; step < 6; ++step) {
    game.Timer1_Timer();
    if (step == 2) {
      game.Board_Click(0);
      game.Board_Click(1);
    }
    EXPECT_TRUE(game.HolderOf(HolderName::PawnBlue).Visible) << "step " << step;
  }
  EXPECT_EQ(game.Player, 3);
}

}  // namespace
}  // namespace plimo
