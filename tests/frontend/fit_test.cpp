// SPDX-License-Identifier: MIT
// Tests that the page's layout puts the whole board and panel in any space from a small phone to a
// large screen, square and as large as a finger needs, lands taps on the cell drawn under them,
// and at the window's own size draws on the window's own device pixels.
#include "fit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plimo::fit {
namespace {

using geometry::Rect;

bool Inside(const Rect& r, const Layout& layout) {
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= layout.width && r.y + r.height <= layout.height;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct Space {
  double width, height, ratio;
  Arrangement arrangement;
  int side;  // a board square's side, in device pixels, before the turn panel grew
};
constexpr Space kSpaces[] = {
    {320, 480, 2, Arrangement::Stacked, 87},    {480, 320, 2, Arrangement::Beside, 87},
    {360, 640, 3, Arrangement::Stacked, 147},   {640, 360, 3, Arrangement::Beside, 147},
    {360, 740, 3, Arrangement::Stacked, 147},   {740, 360, 3, Arrangement::Beside, 147},
    {390, 844, 3, Arrangement::Stacked, 150},   {844, 390, 3, Arrangement::Beside, 150},
    {820, 1180, 2, Arrangement::Stacked, 203},  {1180, 820, 2, Arrangement::Beside, 198},
    {1920, 1080, 1, Arrangement::Beside, 130},  {3840, 2160, 1, Arrangement::Beside, 260},
    {548, 414, 1.5, Arrangement::Beside, 75},   {412, 915, 2.625, Arrangement::Stacked, 134},
    {2160, 3840, 1, Arrangement::Stacked, 268}, {1024, 1366, 2, Arrangement::Stacked, 254},
};

TEST(Fit, EverySpaceShowsTheWholeGameInSquaresAsLargeAsAFingerNeeds) {
  for (const Space& space : kSpaces) {
    SCOPED_TRACE(testing::Message() << space.width << "x" << space.height << " at " << space.ratio);
    const Layout layout = Fit(space.width, space.height, space.ratio);
    EXPECT_EQ(layout.arrangement, space.arrangement);
    EXPECT_EQ(layout.width, std::lround(space.width * space.ratio));
    EXPECT_TRUE(Inside(layout.Board(), layout));
    EXPECT_TRUE(Inside(layout.Panel(), layout));
    EXPECT_FALSE(Overlap(layout.Board(), layout.Panel()));
    for (int square = 0; square < geometry::kSquareCount; ++square) {
      const Rect r = layout.SquareRect(square);
      const int side = geometry::IsPanelSquare(square) ? layout.panel_side : layout.side;
      EXPECT_EQ(r.width, side);
      EXPECT_EQ(r.height, side);
    }
    const double css_side = layout.side / space.ratio;
    if (std::min(space.width, space.height) >= 360) {
      EXPECT_GE(css_side, 44);
    }
    // As large as they fit: the board fills at least four fifths of the space's shorter way
    // across the arrangement (its width when stacked, its height beside the panel), and its
    // squares are no smaller than they were before the panel grew.
    const double across = space.arrangement == Arrangement::Stacked ? space.width : space.height;
    EXPECT_GE(layout.Board().width / space.ratio, 0.8 * across);
    EXPECT_GE(layout.side, space.side);
  }
}

// The turn panel takes the room the board leaves along the arrangement (above the board on a
// phone held upright, beside it on its side): what stays empty that way is no more than the
// window's margins and a few pixels, unless the panel is already as large as the board across.
TEST(Fit, TheTurnPanelTakesTheRoomTheBoardLeaves) {
  for (const Space& space : kSpaces) {
    SCOPED_TRACE(testing::Message() << space.width << "x" << space.height << " at " << space.ratio);
    const Layout layout = Fit(space.width, space.height, space.ratio);
    const Rect board = layout.Board();
    const Rect panel = layout.Panel();
    EXPECT_GE(layout.panel_side, layout.side);
    const bool beside = layout.arrangement == Arrangement::Beside;
    // What stays empty along the arrangement, round the board, the panel and the gap between.
    const int empty = beside ? layout.width - (panel.x + panel.width - board.x)
                             : layout.height - (board.y + board.height - panel.y);
    // The window's margins that way (26 and 22 pixels across, 26 above and below the stacked
    // arrangement), at the board's scale.
    const double scale = static_cast<double>(layout.side) / geometry::kSquareSide;
    const double margins = (beside ? 26 + 22 : 26 + 26) * scale;
    const bool as_large_as_the_board = 2 * layout.panel_side + 2 * scale >= board.width;
    if (!as_large_as_the_board) {
      EXPECT_LE(empty, margins + 2 * std::max(1, layout.side / 8) + 2)
          << "the panel's squares are " << layout.panel_side << " device pixels";
    }
  }
}

// On a phone held upright or on its side, the panel that stood a board square a side now takes
// the room beside or above the board: its squares more than three times as large.
TEST(Fit, OnAPhoneThePanelIsLarge) {
  for (const auto& [width, height] : {std::pair{360.0, 740.0}, std::pair{740.0, 360.0}}) {
    const Layout layout = Fit(width, height, 3);
    EXPECT_GT(layout.panel_side, 3 * layout.side) << width << "x" << height;
  }
}

TEST(Fit, AtTheWindowsSizeEverySquareCursorAndTurnMarkBarIsOnTheWindowsDevicePixels) {
  for (const double ratio : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(testing::Message() << "ratio " << ratio);
    const Layout layout = Fit(geometry::kClientWidth, geometry::kClientHeight, ratio);
    const auto device = [&](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
    for (int square = 0; square < geometry::kSquareCount; ++square) {
      const Rect at = geometry::SquareRect(square);
      EXPECT_EQ(layout.SquareRect(square),
                (Rect{device(at.x), device(at.y), device(at.width), device(at.height)}));
      const auto check = [&](const auto& logical, const auto& drawn) {
        for (std::size_t i = 0; i < logical.size(); ++i) {
          const Rect bar = logical[i];
          EXPECT_EQ(drawn[i], (Rect{device(at.x + bar.x), device(at.y + bar.y), device(bar.width),
                                    device(bar.height)}));
        }
      };
      check(geometry::kCursorBars, layout.CursorBars(square));
      check(geometry::kTurnMarkBars, layout.TurnMarkBars(square));
    }
  }
}

TEST(Fit, APointTurnsIntoTheCellDrawnUnderIt) {
  for (const Space& space : kSpaces) {
    SCOPED_TRACE(testing::Message() << space.width << "x" << space.height << " at " << space.ratio);
    const Layout layout = Fit(space.width, space.height, space.ratio);
    const auto cell_at = [&](double device_x, double device_y) {
      const Point p = layout.ToClient(device_x / space.ratio, device_y / space.ratio);
      return geometry::BoardCellAt(p.x, p.y);
    };
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
      const Rect r = layout.SquareRect(cell);
      // The drawn cell's first and last device pixels, and its centre.
      for (const auto& [x, y] :
           {std::pair{r.x + 0.5, r.y + 0.5}, std::pair{r.x + r.width - 0.5, r.y + r.height - 0.5},
            std::pair{r.x + r.width / 2.0, r.y + r.height / 2.0}})
        EXPECT_EQ(cell_at(x, y), cell) << "at " << x << "," << y;
    }
    const Rect board = layout.Board();
    EXPECT_EQ(cell_at(board.x - 0.5, board.y + 0.5), std::nullopt);
    EXPECT_EQ(cell_at(board.x + 0.5, board.y + board.height + 0.5), std::nullopt);
    const Rect panel = layout.Panel();
    EXPECT_EQ(cell_at(panel.x + 0.5, panel.y + 0.5), std::nullopt);
  }
}

}  // namespace
}  // namespace plimo::fit
