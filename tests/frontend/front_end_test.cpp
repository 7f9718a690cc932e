// SPDX-License-Identifier: MIT
// Tests of the front end's inputs as the window and the page hand them over: a pointer's click is
// a press and release on one cell with the primary button, one pointer at a time; a key by its name
// does what the one key table says; a drag of the player to move's pawn onto a cell it reaches
// moves it; after every input it names exactly the squares to draw again, the cells to rename and
// the cell the cursor left; and whose turn it is is said once, at the first greeting, unless an
// act has spoken first.
#include "front_end.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arrow_walk.h"
#include "boards.h"
#include "scenarios.h"
#include "shown.h"

namespace plimo {
namespace {

using geometry::BoardCellRect;
using test_support::kGreenClonesFirst;

// The centre of a board cell, in client-area pixels.
double X(CellIndex cell) {
  return BoardCellRect(cell).x + 25;
}
double Y(CellIndex cell) {
  return BoardCellRect(cell).y + 25;
}

// Each gesture either picks green's pawn at cell 0 (a click on it) or leaves the game alone.
TEST(FrontEnd, APointerClicksOnlyWithAPressAndReleaseOnOneCell) {
  struct Gesture {
    const char* what;
    std::function<void(FrontEnd&)> act;
    bool clicks;
  };
  const Gesture gestures[] = {
      {"press and release on the cell",
       [](FrontEnd& f) {
         f.PointerDown(1, true, X(0), Y(0));
         f.PointerUp(1, true, X(0) + 20, Y(0) - 20);
       },
       true},
      {"released on another cell, out of reach",
       [](FrontEnd& f) {
         f.PointerDown(1, true, X(0), Y(0));
         f.PointerUp(1, true, X(3), Y(3));
       },
       false},
      {"pressed off the board",
       [](FrontEnd& f) {
         f.PointerDown(1, true, 5, 5);
         f.PointerUp(1, true, X(0), Y(0));
       },
       false},
      {"a second finger meanwhile is ignored, the first still clicks",
       [](FrontEnd& f) {
         f.PointerDown(1, true, X(0), Y(0));
         f.PointerDown(2, true, X(8), Y(8));
         f.PointerUp(2, true, X(8), Y(8));
         f.PointerUp(1, true, X(0), Y(0));
       },
       true},
      {"another button of the same pointer ends the gesture",
       [](FrontEnd& f) {
         f.PointerDown(1, true, X(0), Y(0));
         f.PointerDown(1, false, X(0), Y(0));
         f.PointerUp(1, true, X(0), Y(0));
       },
       false},
      {"the secondary button alone",
       [](FrontEnd& f) {
         f.PointerDown(1, false, X(0), Y(0));
         f.PointerUp(1, false, X(0), Y(0));
       },
       false},
      {"cancelled",
       [](FrontEnd& f) {
         f.PointerDown(1, true, X(0), Y(0));
         f.PointerCancel(1);
         f.PointerUp(1, true, X(0), Y(0));
       },
       false},
  };
  for (const Gesture& gesture : gestures) {
    FrontEnd front;
    gesture.act(front);
    EXPECT_EQ(front.game().Picked(), gesture.clicks ? 0 : kNoCell) << gesture.what;
  }
}

// A drag from a pawn of the player to move to a cell it can land on makes that move, as clicks on
// the two cells would, and says what the move did; every other drag leaves the game as it was,
// the pick included.
TEST(FrontEnd, ADragFromTheMoversPawnToALandingCellMoves) {
  const Game two_greens = test_support::GameFrom(
      {"1......", ".......", "...1...", "...o...", ".......", ".......", "......."});
  struct Case {
    const char* what;
    Game game;
    CellIndex picked;  // clicked before the drag, or kNoCell
    CellIndex from, to;
    bool moves;
  };
  const Case cases[] = {
      {"a clone", Game::NewGame(), kNoCell, 0, 8, true},
      {"a jump", Game::NewGame(), kNoCell, 0, 16, true},
      {"the picked pawn", Game::NewGame(), 0, 0, 2, true},
      {"another own pawn than the picked one", two_greens, 17, 0, 1, true},
      {"another player's pawn", Game::NewGame(), kNoCell, 6, 5, false},
      {"from an empty cell to one the picked pawn reaches", Game::NewGame(), 0, 1, 2, false},
      {"to a cell out of reach", Game::NewGame(), 0, 0, 3, false},
      {"onto another own pawn", two_greens, kNoCell, 0, 17, false},
      {"onto the hole", two_greens, kNoCell, 17, 24, false},
  };
  for (const Case& c : cases) {
    FrontEnd front(c.game);
    if (c.picked != kNoCell) front.Click(c.picked);
    const Game before = front.game();
    Game clicked = before;
    clicked.Click(c.from);
    FrontEnd by_clicks(clicked);
    const Outcome move = by_clicks.Click(c.to);

    front.PointerDown(1, true, X(c.from), Y(c.from));
    const Outcome dragged = front.PointerUp(1, true, X(c.to), Y(c.to));
    if (c.moves) {
      EXPECT_EQ(front.game(), by_clicks.game()) << c.what;
      EXPECT_EQ(front.game().At(c.to), OwnerOf(before.ToMove())) << c.what;
      EXPECT_EQ(dragged.message, move.message) << c.what;
      EXPECT_TRUE(front.Started()) << c.what;
      EXPECT_EQ(test_support::CheckLooks(front), "") << c.what;
    } else {
      EXPECT_EQ(front.game(), before) << c.what;
      EXPECT_EQ(dragged.message, "") << c.what;
    }
  }
}

// After an input, the squares whose look changed and the cells whose name changed are named once,
// and only they; the cursor shows from the first key and a pointer press hides it.
TEST(FrontEnd, ChangesNameWhatLooksAndSoundsDifferent) {
  FrontEnd front;
  EXPECT_TRUE(front.TakeChanges().looks.none());

  EXPECT_TRUE(front.Press(Key::Right).focus_moved);
  Changes changes = front.TakeChanges();
  EXPECT_EQ(changes.looks.count(), 1u);
  EXPECT_TRUE(changes.looks.test(1));
  EXPECT_TRUE(front.Noted(1).cursor);
  EXPECT_TRUE(changes.names.none());
  EXPECT_EQ(changes.cursor_left, CellIndex{0});
  // The cell the cursor left is told once, and not when it went there and back.
  EXPECT_EQ(front.TakeChanges().cursor_left, std::nullopt);
  front.Press(Key::Left);
  front.Press(Key::Right);
  EXPECT_EQ(front.TakeChanges().cursor_left, std::nullopt);

  front.PointerDown(1, true, X(0), Y(0));
  const Outcome picked = front.PointerUp(1, true, X(0), Y(0));
  EXPECT_EQ(picked.message, "Selected: clone to 3 cells, jump to 5 cells.");
  changes = front.TakeChanges();
  // Cell 1 loses the cursor and becomes a landing cell, and seven more become landing cells.
  EXPECT_EQ(changes.looks.count(), 8u);
  EXPECT_FALSE(front.Noted(1).cursor);
  EXPECT_EQ(changes.names.count(), 8u);
  EXPECT_FALSE(changes.turn);

  const Outcome moved = front.Click(kGreenClonesFirst.landing);
  EXPECT_EQ(moved.message, "Green cloned from row 1, column 1 to row 2, column 2. Blue to play.");
  changes = front.TakeChanges();
  EXPECT_TRUE(changes.turn);
  EXPECT_TRUE(front.TakeChanges().looks.none());

  // A tick changes the blinking square alone.
  front.Tick();
  changes = front.TakeChanges();
  EXPECT_EQ(changes.looks.count(), 1u);
  EXPECT_TRUE(changes.names.none());
}

// Records what a front end is told, in order.
class Recorder : public Presenter {
 public:
  std::vector<std::string> told;
  void DrawSquare(int square) override { told.push_back("draw " + std::to_string(square)); }
  void RenameCell(CellIndex cell, const std::string& name) override {
    told.push_back("name " + std::to_string(cell) + " " + name);
  }
  void RenameTurn(std::string_view name) override { told.push_back("turn " + std::string(name)); }
  void MoveCursor(CellIndex from, CellIndex to) override {
    told.push_back("cursor " + std::to_string(from) + " " + std::to_string(to));
  }
  void FocusCursor(CellIndex cell) override { told.push_back("focus " + std::to_string(cell)); }
  void Say(const std::string& message) override { told.push_back("say " + message); }
};

// Each front end is told what changed in one order: squares drawn, cells renamed, the turn
// renamed, the cursor moved and focused, and the message last, so that what a screen reader says
// of the focus and the names does not cut it short.
TEST(FrontEnd, PresentsInOneOrder) {
  FrontEnd front;
  Recorder recorder;
  front.Present(recorder);
  EXPECT_TRUE(recorder.told.empty());

  front.Click(0);
  front.TakeChanges();
  // The cursor steps onto cell 1, a landing cell, and acts on it: one outcome for both.
  const bool focus_moved = front.Press(Key::Right).focus_moved;
  Outcome outcome = front.Press(Key::Activate);
  outcome.focus_moved = focus_moved;
  front.Present(recorder, outcome);
  const std::vector<std::string> clone = {"draw 1", "draw 2",  "draw 6",  "draw 7", "draw 8",
                                          "draw 9", "draw 14", "draw 15", "draw 16"};
  std::vector<std::string> expected = clone;
  for (const char* line :
       {"name 1 row 1, column 2: green pawn", "name 2 row 1, column 3: empty",
        "name 6 row 1, column 7: blue pawn, can move", "name 7 row 2, column 1: empty",
        "name 8 row 2, column 2: empty", "name 9 row 2, column 3: empty",
        "name 14 row 3, column 1: empty", "name 15 row 3, column 2: empty",
        "name 16 row 3, column 3: empty", "turn Blue to play", "cursor 0 1", "focus 1"}) {
    expected.push_back(line);
  }
  expected.push_back("say Green cloned from row 1, column 1 to row 1, column 2. Blue to play.");
  EXPECT_EQ(recorder.told, expected);
}

TEST(FrontEnd, GreetsWithTheTurnOnce) {
  FrontEnd front;
  front.Press(Key::Right);  // the cursor moves: nothing is said of it
  front.Click(40);          // not green's: nothing is said
  EXPECT_EQ(front.Greet().message, "Green to play");
  EXPECT_EQ(front.Greet().message, "");
  front.Click(6);
  EXPECT_EQ(front.Greet().message, "");
}

// A greeting never replaces what an act before it said, a pick's words or a move's.
TEST(FrontEnd, AGreetingAfterAnActSaysNothing) {
  for (const CellIndex landing : {kNoCell, CellIndex{8}}) {
    FrontEnd front;
    EXPECT_NE(front.Click(0).message, "");
    if (landing != kNoCell) {
      EXPECT_NE(front.Click(landing).message, "");
    }
    EXPECT_EQ(front.Greet().message, "") << "after the click on " << landing;
    EXPECT_EQ(front.Greet().message, "");
  }
}

// Keys by the names a browser gives them: the window walks the cells with Tab, the page leaves
// them to the browser; Shift changes only Tab, and Ctrl, Alt or Meta keep every key from the board.
TEST(FrontEnd, KeysByName) {
  struct Case {
    std::string_view name;
    Held held;
    std::optional<Key> in_window;
    std::optional<Key> on_page;
  };
  const Case cases[] = {
      {"ArrowLeft", {}, Key::Left, Key::Left},
      {"ArrowRight", {}, Key::Right, Key::Right},
      {"ArrowUp", {}, Key::Up, Key::Up},
      {"ArrowDown", {}, Key::Down, Key::Down},
      {" ", {}, Key::Activate, Key::Activate},
      {"Enter", {}, Key::Activate, Key::Activate},
      {"Tab", {}, Key::Next, std::nullopt},
      {"Tab", {.shift = true}, Key::Previous, std::nullopt},
      {"ArrowRight", {.shift = true}, std::nullopt, std::nullopt},
      {"Enter", {.shift = true}, std::nullopt, std::nullopt},
      {"ArrowRight", {.command = true}, std::nullopt, std::nullopt},
      {" ", {.command = true}, std::nullopt, std::nullopt},
      {"Tab", {.command = true}, std::nullopt, std::nullopt},
      {"Escape", {}, std::nullopt, std::nullopt},
      {"a", {}, std::nullopt, std::nullopt},
      {"", {}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoardKey(c.name, c.held, TabKey::WalksCells), c.in_window) << '"' << c.name << '"';
    EXPECT_EQ(BoardKey(c.name, c.held, TabKey::LeavesBoard), c.on_page) << '"' << c.name << '"';
  }
}

// The cursor keys: the arrows move one cell and stop at the board's edges, Next and Previous go
// to the next and previous cell by index, round from 48 to 0 and back. Each key shows the cursor,
// says whether it went to another cell, and leaves the game alone.
TEST(FrontEnd, CursorKeysMoveTheCursor) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    CellIndex cursor;
  };
  const auto times = [](int count, Key key) { return std::vector<Key>(count, key); };
  const auto then = [](std::vector<Key> keys, const std::vector<Key>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  };
  const Case cases[] = {
      {"right", {Key::Right}, 1},
      {"left at the edge", {Key::Left}, 0},
      {"up at the edge", {Key::Up}, 0},
      {"down", {Key::Down}, 7},
      {"right along the top to the corner", times(8, Key::Right), 6},
      {"down the left side to the corner", times(8, Key::Down), 42},
      {"down at the bottom edge stays", then(times(7, Key::Down), {Key::Right}), 43},
      {"right at the end of a row stays", then(times(6, Key::Down), times(9, Key::Right)), 48},
      {"up and left back to the corner",
       then(then(times(3, Key::Down), times(2, Key::Right)), {Key::Up, Key::Left, Key::Up}), 8},
      {"next twice", {Key::Next, Key::Next}, 2},
      {"next to the next row", then(times(6, Key::Right), {Key::Next}), 7},
      {"previous wraps to 48", {Key::Previous}, 48},
      {"next wraps to 0", {Key::Previous, Key::Next}, 0},
  };
  for (const Case& c : cases) {
    FrontEnd front;
    const Game before = front.game();
    for (const Key key : c.keys) {
      const CellIndex from = front.Cursor();
      const Outcome outcome = front.Press(key);
      EXPECT_EQ(outcome.focus_moved, front.Cursor() != from) << c.what;
      EXPECT_EQ(outcome.message, "") << c.what;
    }
    EXPECT_EQ(front.Cursor(), c.cursor) << c.what;
    EXPECT_TRUE(front.CursorShown()) << c.what;
    EXPECT_EQ(front.game(), before) << c.what;
  }
}

// The arrows the key-playing tests press reach every cell from every cell.
TEST(FrontEnd, ArrowWalksReachEveryCell) {
  for (CellIndex from = 0; from < kCellCount; ++from) {
    for (CellIndex to = 0; to < kCellCount; ++to) {
      FrontEnd front;
      front.Focus(from);
      for (const std::string_view name : test_support::ArrowWalk(from, to))
        front.Press(*BoardKey(name, {}, TabKey::WalksCells));
      ASSERT_EQ(front.Cursor(), to) << from << " to " << to;
    }
  }
}

// An assistive tool's focus moves the cursor as keys would, and shows it: the cell left is told,
// and the cursor's cell acts on the next Activate. Focus on the cursor's own cell or off the board
// changes nothing.
TEST(FrontEnd, FocusMovesTheCursor) {
  FrontEnd front;
  EXPECT_FALSE(front.Focus(0).focus_moved);
  EXPECT_TRUE(front.TakeChanges().looks.none());

  front.Press(Key::Activate);  // picks green's pawn in the corner
  front.TakeChanges();
  EXPECT_TRUE(front.Focus(kGreenClonesFirst.landing).focus_moved);
  EXPECT_EQ(front.Cursor(), kGreenClonesFirst.landing);
  EXPECT_TRUE(front.CursorShown());
  const Changes changes = front.TakeChanges();
  EXPECT_EQ(changes.cursor_left, CellIndex{0});
  EXPECT_TRUE(changes.looks.test(0));
  EXPECT_TRUE(changes.looks.test(kGreenClonesFirst.landing));
  EXPECT_TRUE(front.Noted(kGreenClonesFirst.landing).cursor);

  for (const CellIndex cell : {kGreenClonesFirst.landing, CellIndex{-1}, CellIndex{49}}) {
    EXPECT_FALSE(front.Focus(cell).focus_moved) << cell;
    EXPECT_EQ(front.Cursor(), kGreenClonesFirst.landing) << cell;
    EXPECT_EQ(front.TakeChanges().cursor_left, std::nullopt) << cell;
  }

  EXPECT_EQ(front.Press(Key::Activate).message,
            "Green cloned from row 1, column 1 to row 2, column 2. Blue to play.");
}

}  // namespace
}  // namespace plimo
