// SPDX-License-Identifier: MIT
// How the board and the turn panel fill a space of any size, as the browser page lays itself out
// in whatever the browser gives it, from a small phone held either way to a large screen: the
// window's squares in one of two arrangements (the panel beside the board, as in the window, or
// above it, for tall spaces), as large as they fit, centred, every square the same whole number of
// device pixels; and the way back from a point of the space to the window's client area, where the
// front end hit-tests. Where the space is the window's own, the squares land on the window's device
// pixels exactly.
#pragma once

#include <array>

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

// Where the squares lie in a space: its size in device pixels, each square's side, and the board's
// and the panel's top left corners, all in device pixels; `ratio` device pixels make a CSS pixel.
struct Layout {
  Arrangement arrangement = Arrangement::Beside;
  double ratio = 1;
  int width = 0;
  int height = 0;
  int side = geometry::kSquareSide;
  int board_x = geometry::kBoardX;
  int board_y = geometry::kBoardY;
  int panel_x = geometry::kTurnPanelRect.x;
  int panel_y = geometry::kTurnPanelRect.y;

  // A square of the front end's numbering (geometry::SquareRect) in device pixels.
  geometry::Rect SquareRect(int square) const;
  // The keyboard cursor's bars (geometry::kCursorBars) over `square`, each edge at the device pixel
  // nearest to where the window's painter puts it.
  std::array<geometry::Rect, geometry::kCursorBars.size()> CursorBars(int square) const;
  // The board and the turn panel as wholes, in device pixels.
  geometry::Rect Board() const;
  geometry::Rect Panel() const;
  // A point of the space, in CSS pixels, as the point of the window's client area over the same
  // spot of the drawn board, for the front end's hit-testing.
  Point ToClient(double x, double y) const;

  bool operator==(const Layout&) const = default;
};

// Lays the squares out in a space of `width` x `height` CSS pixels at `ratio` device pixels each:
// of the two arrangements, the one with the larger squares. Each keeps the window's margins round
// its squares wherever it is drawn at the window's scale or larger; in a smaller space the margins
// give way first, down to a thin edge, before the squares shrink.
Layout Fit(double width, double height, double ratio);

}  // namespace plimo::fit
