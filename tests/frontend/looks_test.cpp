// SPDX-License-Identifier: MIT
// Tests of what each square shows, worked out from the game: owners' pictures, the rings on the
// movable pawns from each move until a pawn is picked, the landing marks round a picked pawn, and
// the turn panel whose square of the player to move blinks with each tick, or is marked steadily
// where less motion is asked for, until nobody can move.
#include <gtest/gtest.h>

#include "boards.h"
#include "front_end.h"
#include "geometry.h"
#include "scenarios.h"
#include "shown.h"

namespace plimo {
namespace {

using test_support::CheckLooks;
using test_support::Drawing;
using test_support::GameFrom;
using test_support::Lines;
using test_support::Move;
using test_support::Pictures;

// Which turn-panel squares show their pawn, in turn order.
std::array<bool, 4> PanelShown(const FrontEnd& front) {
  std::array<bool, 4> shown{};
  for (std::size_t i = 0; i < kPlayers.size(); ++i)
    shown[i] = front.LookOf(geometry::PanelSquare(kPlayers[i])).picture.has_value();
  return shown;
}

// Green's first move as shown: nothing ringed at the start, the landing marks round the picked
// pawn, and after the move blue's movable pawn ringed.
TEST(Looks, RoadOfOneMove) {
  FrontEnd front;
  EXPECT_EQ(Pictures(front),
            Lines({"g.....b", ".......", ".......", "...o...", ".......", ".......", "r.....p"}));
  front.Click(test_support::kGreenClonesFirst.pawn);
  EXPECT_EQ(Pictures(front),
            Lines({"g**...b", "***....", "***....", "...o...", ".......", ".......", "r.....p"}));
  EXPECT_EQ(CheckLooks(front), "");
  front.Click(test_support::kGreenClonesFirst.landing);
  EXPECT_EQ(Pictures(front),
            Lines({"g.....B", ".g.....", ".......", "...o...", ".......", ".......", "r.....p"}));
  EXPECT_EQ(CheckLooks(front), "");
  // Picking takes the rings away for the rest of the turn, even a pawn that cannot move.
  front.Click(6);
  EXPECT_EQ(Pictures(front).find_first_of("GBPR"), std::string::npos);
}

// Picking another own pawn moves the landing marks to its reach, cells in reach of both included.
TEST(Looks, LandingMarksFollowThePick) {
  FrontEnd front(GameFrom(test_support::kTwoGreensApart));
  front.Click(0);
  front.Click(17);
  EXPECT_EQ(Pictures(front),
            Lines({"g*****.", ".*****.", ".**g**.", ".**o**.", ".*****.", ".......", "......."}));
  EXPECT_EQ(CheckLooks(front), "");
}

// After each move the new player's movable pawns are ringed, and no one else's: a skipped player
// shows nothing, a boxed-in player's pawns stay plain, and once nobody can move nothing is ringed.
TEST(Looks, RingsAfterAMove) {
  struct Case {
    Move move;
    Drawing pictures;
  };
  const Case cases[] = {
      {test_support::kBlueWithoutPawnsIsSkipped,
       {"gg.....", ".......", ".......", "...o...", ".......", ".......", "r.....P"}},
      // Purple's pawns stay plain.
      {test_support::kBoxedInPurpleIsPassedOver,
       {"bb.....", ".......", "....RRR", "....RRR", "....RRp", "....RRp", "g...RRr"}},
      // Blue loses both its pawns and purple has none: red's pawn is the one ringed.
      {test_support::kGreenTakesTwoBlues,
       {"g..gggg", "......g", ".......", "...o...", ".......", ".......", "R......"}},
      // Nobody can move: nothing ringed.
      {test_support::kBlueFillsTheLastCell,
       {"ggbprrr", "bbbprrr", "pppprrr", "rrrorrr", "rrrrrrr", "gggggbb", "bbbbbbb"}},
  };
  for (const Case& c : cases) {
    FrontEnd front(c.move.Before());
    test_support::Play(front, c.move);
    EXPECT_EQ(Pictures(front), Lines(c.pictures)) << c.move.what;
    EXPECT_EQ(CheckLooks(front), "") << c.move.what;
  }
}

// A tick blinks the player to move's turn-panel square and nothing else; a move shows it again,
// and a player who is skipped never blinks.
TEST(Looks, TheTurnPanelBlinks) {
  const Move& move = test_support::kBlueWithoutPawnsIsSkipped;
  FrontEnd front(move.Before());
  front.Click(move.pawn);  // a pawn picked, so the tick meets landing marks
  const std::string board = Pictures(front);
  front.Tick();
  EXPECT_EQ(PanelShown(front), (std::array<bool, 4>{false, true, true, true}));
  EXPECT_EQ(Pictures(front), board);
  front.Tick();
  EXPECT_EQ(PanelShown(front), (std::array<bool, 4>{true, true, true, true}));

  // Hidden when green moves: green's square shows again, purple's blinks from the next tick.
  front.Tick();
  front.Click(move.landing);
  EXPECT_EQ(PanelShown(front), (std::array<bool, 4>{true, true, true, true}));
  front.Tick();
  EXPECT_EQ(PanelShown(front), (std::array<bool, 4>{true, true, false, true}));
  EXPECT_EQ(CheckLooks(front), "");
}

// Once nobody can move the panel rests: every square shown, unmarked, whatever phase the blink was
// in and however many ticks follow, with less motion asked for or not.
TEST(Looks, TheTurnPanelRestsAfterTheEnd) {
  for (const bool reduced : {false, true}) {
    const Move& move = test_support::kBlueFillsTheLastCell;
    FrontEnd front(move.Before());
    front.SetReducedMotion(reduced);
    front.Click(move.pawn);
    front.Tick();  // blue's square hidden, if it blinks, as the last move is made
    front.Click(move.landing);
    ASSERT_FALSE(front.game().AnyoneCanMove());
    front.TakeChanges();
    for (int tick = 0; tick < 3; ++tick) {
      front.Tick();
      EXPECT_TRUE(front.TakeChanges().looks.none()) << "reduced " << reduced << " tick " << tick;
      EXPECT_EQ(PanelShown(front), (std::array<bool, 4>{true, true, true, true}));
      EXPECT_EQ(CheckLooks(front), "") << "reduced " << reduced;
    }
  }
}

// Where less motion is asked for, the player to move's square carries the steady mark and ticks
// change nothing; the mark follows the turn, and asking again for motion, mid-blink or not, brings
// the blink back at once.
TEST(Looks, LessMotionMarksTheTurnSteadily) {
  FrontEnd front;
  front.Tick();  // green's square hidden
  front.SetReducedMotion(true);
  const int green = geometry::PanelSquare(Player::Green);
  EXPECT_EQ(front.LookOf(green), (Look{Picture::PawnGreen, false, true}));
  front.TakeChanges();
  for (int tick = 0; tick < 3; ++tick) {
    front.Tick();
    EXPECT_TRUE(front.TakeChanges().looks.none());
  }
  test_support::Play(front, test_support::kGreenClonesFirst);
  EXPECT_EQ(front.LookOf(green), (Look{Picture::PawnGreen}));
  EXPECT_TRUE(front.LookOf(geometry::PanelSquare(Player::Blue)).turn_mark);
  EXPECT_EQ(CheckLooks(front), "");

  front.SetReducedMotion(false);
  EXPECT_EQ(PanelShown(front), (std::array<bool, 4>{true, true, true, true}));
  EXPECT_FALSE(front.LookOf(geometry::PanelSquare(Player::Blue)).turn_mark);
  front.Tick();
  EXPECT_EQ(PanelShown(front), (std::array<bool, 4>{true, false, true, true}));
  EXPECT_EQ(CheckLooks(front), "");
}

}  // namespace
}  // namespace plimo
