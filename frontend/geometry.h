// SPDX-License-Identifier: MIT
// Where everything sits in the game's client area, in logical pixels: the 7 x 7 board of 50-pixel
// cells and the turn panel beside it, and the keyboard cursor's steps over the board.
// The window and the browser page both lay themselves out, hit-test pointers and place their
// accessible cells from these facts alone, so each has one source.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "game.h"

namespace plimo::geometry {

// A rectangle of the client area: left, top, width and height.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // Whether a point lies in it; the right and bottom edges belong to the next rectangle.
  constexpr bool Contains(double px, double py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr int kClientWidth = 548;
inline constexpr int kClientHeight = 414;
// Every square is exactly the size of its picture, and pictures are square.
inline constexpr int kSquareSide = 50;
inline constexpr int kBoardX = 26;
inline constexpr int kBoardY = 33;
inline constexpr Rect kBoardRect{kBoardX, kBoardY, kColumns* kSquareSide, kRows* kSquareSide};

constexpr Rect BoardCellRect(CellIndex index) {
  return {kBoardX + kSquareSide * ColumnOf(index), kBoardY + kSquareSide * RowOf(index),
          kSquareSide, kSquareSide};
}

// The turn panel: a square for each player, green and blue above, red and purple below, so the
// turn order runs clockwise round it as round the board's corners.
constexpr Rect PanelRect(Player player) {
  int x = 0;
  int y = 0;
  switch (player) {
    case Player::Green:
      x = 426, y = 34;
      break;
    case Player::Blue:
      x = 476, y = 34;
      break;
    case Player::Red:
      x = 426, y = 84;
      break;
    case Player::Purple:
      x = 476, y = 84;
      break;
  }
  return {x, y, kSquareSide, kSquareSide};
}

// The squares a front end draws: the 49 board cells, numbered as the cells are, then the turn
// panel's four squares in turn order.
inline constexpr int kSquareCount = kCellCount + static_cast<int>(kPlayers.size());

constexpr bool IsPanelSquare(int square) {
  return square >= kCellCount;
}
constexpr Player PanelPlayer(int square) {
  return kPlayers[static_cast<std::size_t>(square - kCellCount)];
}
constexpr int PanelSquare(Player player) {
  return kCellCount + static_cast<int>(player);
}
constexpr Rect SquareRect(int square) {
  return IsPanelSquare(square) ? PanelRect(PanelPlayer(square))
                               : BoardCellRect(static_cast<CellIndex>(square));
}

// The turn panel as a whole: the four squares it blinks in.
constexpr Rect kTurnPanelRect = [] {
  Rect panel = SquareRect(kCellCount);
  for (int square = kCellCount + 1; square < kSquareCount; ++square) {
    const Rect r = SquareRect(square);
    const int right = std::max(panel.x + panel.width, r.x + r.width);
    const int bottom = std::max(panel.y + panel.height, r.y + r.height);
    panel.x = std::min(panel.x, r.x);
    panel.y = std::min(panel.y, r.y);
    panel.width = right - panel.x;
    panel.height = bottom - panel.y;
  }
  return panel;
}();

// The keyboard cursor, drawn white over its cell's picture: a bracket in each corner, as eight
// bars relative to the cell's top left. The corners are black in every picture, outside the ring,
// so the brackets show on all of them and cannot be taken for a ring; each leg stops short of the
// ring's outer edge, which touches the sides at their middles.
inline constexpr std::array<Rect, 8> kCursorBars = [] {
  constexpr int kLeg = 11;
  constexpr int kWidth = 3;
  constexpr int kFar = kSquareSide - kWidth;
  std::array<Rect, 8> bars{};
  std::size_t i = 0;
  for (const int corner_x : {0, kFar}) {
    for (const int corner_y : {0, kFar}) {
      const int x = corner_x == 0 ? 0 : kSquareSide - kLeg;
      const int y = corner_y == 0 ? 0 : kSquareSide - kLeg;
      bars[i++] = {x, corner_y, kLeg, kWidth};
      bars[i++] = {corner_x, y, kWidth, kLeg};
    }
  }
  return bars;
}();

// The mark on the turn-panel square of the player to move where the player's system asks for
// less motion, drawn steadily (in the front end's kTurnMarkColour) over the square's picture
// instead of blinking it: a stepped triangle filling each corner, as twelve bars relative to the
// square's top left. Like the cursor's brackets they lie on the black corners outside the ring (the
// innermost step stops over a pixel short of it), but they are solid and of their own colour, and
// the cursor never visits the panel, so the two cannot be taken for each other.
inline constexpr std::array<Rect, 12> kTurnMarkBars = [] {
  constexpr int kStep = 3;
  constexpr std::array<int, 3> kWidths = {10, 7, 4};
  std::array<Rect, 12> bars{};
  std::size_t i = 0;
  for (const bool right : {false, true}) {
    for (const bool bottom : {false, true}) {
      for (std::size_t step = 0; step < kWidths.size(); ++step) {
        const int width = kWidths[step];
        const int y = static_cast<int>(step) * kStep;
        bars[i++] = {right ? kSquareSide - width : 0, bottom ? kSquareSide - y - kStep : y, width,
                     kStep};
      }
    }
  }
  return bars;
}();

// The board cell under a point of the client area, if any.
constexpr std::optional<CellIndex> BoardCellAt(double x, double y) {
  if (!kBoardRect.Contains(x, y)) return std::nullopt;
  const int column = static_cast<int>(x - kBoardX) / kSquareSide;
  const int row = static_cast<int>(y - kBoardY) / kSquareSide;
  return static_cast<CellIndex>(column + kColumns * row);
}

// The keyboard cursor's steps: to the cell `columns` across and `rows` down, staying at the
// board's edge rather than crossing it, and to the cell `step` further on by index, going round
// from the last cell to the first and back.
constexpr CellIndex CellBeside(CellIndex cell, int columns, int rows) {
  const int column = std::clamp(ColumnOf(cell) + columns, 0, kColumns - 1);
  const int row = std::clamp(RowOf(cell) + rows, 0, kRows - 1);
  return static_cast<CellIndex>(column + kColumns * row);
}
constexpr CellIndex CellAfter(CellIndex cell, int step) {
  return static_cast<CellIndex>(((cell + step) % kCellCount + kCellCount) % kCellCount);
}

}  // namespace plimo::geometry
