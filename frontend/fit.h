// SPDX-License-Identifier: MIT
// How the board and the turn panel fill a space of any size, as the browser page lays itself out
// in whatever the browser gives it, from a small phone held either way to a large screen: the
// window's squares in one of two arrangements (the panel beside the board, as in the window, or
// above it, for tall spaces), the board's as large as they fit, the panel's as large as the room
// the board leaves, centred, each square a whole number of device pixels; and the way back from a
// point of the space to the window's client area, where the front end hit-tests. Where the space
// is the window's own, the squares land on the window's device pixels exactly.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "geometry.h"

namespace plimo::fit {

enum class Arrangement {
  Beside,   // the window's client area: the panel to the right of the board
  Stacked,  // the panel above the board, for spaces taller than wide
};

struct Point {
  double x = 0;
  double y = 0;
};

// Where the squares lie in a space: its size in device pixels, the side of each board square and
// of each turn-panel square, and the board's and the panel's top left corners, all in device
// pixels; `ratio` device pixels make a CSS pixel.
struct Layout {
  Arrangement arrangement = Arrangement::Beside;
  double ratio = 1;
  int width = 0;
  int height = 0;
  int side = geometry::kSquareSide;
  int panel_side = geometry::kSquareSide;
  int board_x = geometry::kBoardX;
  int board_y = geometry::kBoardY;
  int panel_x = geometry::kTurnPanelRect.x;
  int panel_y = geometry::kTurnPanelRect.y;

  // A square of the front end's numbering (geometry::SquareRect) in device pixels.
  geometry::Rect SquareRect(int square) const;
  // Bars given relative to a square's top left in the window's pixels (geometry::kCursorBars, the
  // keyboard cursor's, and geometry::kTurnMarkBars, the turn mark's) over `square`, each edge at
  // the device pixel nearest to where the window's painter puts it.
  template <std::size_t N>
  std::array<geometry::Rect, N> BarsOver(int square,
                                         const std::array<geometry::Rect, N>& logical) const {
    const geometry::Rect at = SquareRect(square);
    const auto edge = [&](int x) {
      return static_cast<int>(
          std::lround(static_cast<double>(x) * at.width / geometry::kSquareSide));
    };
    std::array<geometry::Rect, N> bars{};
    for (std::size_t i = 0; i < N; ++i) {
      const geometry::Rect& bar = logical[i];
      bars[i] = {at.x + edge(bar.x), at.y + edge(bar.y), edge(bar.x + bar.width) - edge(bar.x),
                 edge(bar.y + bar.height) - edge(bar.y)};
    }
    return bars;
  }
  std::array<geometry::Rect, geometry::kCursorBars.size()> CursorBars(int square) const {
    return BarsOver(square, geometry::kCursorBars);
  }
  std::array<geometry::Rect, geometry::kTurnMarkBars.size()> TurnMarkBars(int square) const {
    return BarsOver(square, geometry::kTurnMarkBars);
  }
  // The board and the turn panel as wholes, in device pixels.
  geometry::Rect Board() const;
  geometry::Rect Panel() const;
  // A point of the space, in CSS pixels, as the point of the window's client area over the same
  // spot of the drawn board, for the front end's hit-testing.
  Point ToClient(double x, double y) const;

  bool operator==(const Layout&) const = default;
};

// Lays the squares out in a space of `width` x `height` CSS pixels at `ratio` device pixels each:
// of the two arrangements, the one with the larger board squares. Each keeps the window's margins
// round its squares wherever it is drawn at the window's scale or larger; in a smaller space the
// margins give way first, down to a thin edge, before the squares shrink. What the board leaves
// free along the arrangement goes to the turn panel, up to the board's own size the other way.
Layout Fit(double width, double height, double ratio);

}  // namespace plimo::fit
