// SPDX-License-Identifier: MIT
// Where everything sits in the main window, in logical pixels of its fixed client area: the 7 x 7
// board of 50-pixel cells and the side panel of picture holders. All cell-to-pixel geometry lives
// here, for painting, for hit-testing clicks and for the tests that look at the window.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <optional>

#include "game.h"
#include "pictures.h"

namespace plimo::layout {

inline constexpr QSize kClientSize{548, 414};
// Every cell and holder is exactly the size of its picture.
inline constexpr int kCellSide = kPictureSize;
inline constexpr QPoint kBoardOrigin{26, 33};
inline constexpr QRect kBoardRect{kBoardOrigin, QSize{kColumns * kCellSide, kRows* kCellSide}};

constexpr QRect BoardCellRect(CellIndex index) {
  return {kBoardOrigin.x() + kCellSide * ColumnOf(index),
          kBoardOrigin.y() + kCellSide * RowOf(index), kCellSide, kCellSide};
}

// The holders' places: the four pawn holders form the 2 x 2 turn panel, green and blue above,
// red and purple below, so the turn order runs clockwise round it as round the board's corners.
// The other seven are never shown.
constexpr QRect HolderRect(HolderName holder) {
  QPoint origin;
  switch (holder) {
    case HolderName::PawnGreen:
      origin = {426, 34};
      break;
    case HolderName::PawnBlue:
      origin = {476, 34};
      break;
    case HolderName::PawnRed:
      origin = {426, 84};
      break;
    case HolderName::PawnPurple:
      origin = {476, 84};
      break;
    case HolderName::KeYiGreen:
      origin = {426, 134};
      break;
    case HolderName::KeYiBlue:
      origin = {476, 134};
      break;
    case HolderName::KeYiRed:
      origin = {426, 184};
      break;
    case HolderName::KeYiPurple:
      origin = {476, 184};
      break;
    case HolderName::Spot:
      origin = {426, 234};
      break;
    case HolderName::Hole:
      origin = {476, 234};
      break;
    case HolderName::KeYiMove:
      origin = {426, 283};
      break;
  }
  return {origin, QSize{kCellSide, kCellSide}};
}

// The squares the window draws: the 49 board cells, numbered as the cells are, then the turn
// panel's four pawn holders in turn order.
inline constexpr int kSquareCount = kCellCount + static_cast<int>(kColours.size());

constexpr bool IsPanelSquare(int square) {
  return square >= kCellCount;
}
constexpr HolderName PanelHolder(int square) {
  return HoldersOf(kColours[static_cast<std::size_t>(square - kCellCount)]).pawn;
}
constexpr QRect SquareRect(int square) {
  return IsPanelSquare(square) ? HolderRect(PanelHolder(square))
                               : BoardCellRect(static_cast<CellIndex>(square));
}

// The board cell under a point of the client area, if any.
inline std::optional<CellIndex> BoardCellAt(QPoint point) {
  if (!kBoardRect.contains(point)) return std::nullopt;
  const int column = (point.x() - kBoardOrigin.x()) / kCellSide;
  const int row = (point.y() - kBoardOrigin.y()) / kCellSide;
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

}  // namespace plimo::layout
