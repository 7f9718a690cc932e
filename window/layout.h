// SPDX-License-Identifier: MIT
// The front end's geometry (geometry.h) in Qt's terms, for painting, for hit-testing clicks and
// for the tests that look at the window: the same facts, as QRect, QPoint and QSize. Facts that
// need no Qt type are read from geometry.h itself.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

#include "geometry.h"

namespace plimo::layout {

constexpr QRect ToQRect(const geometry::Rect& rect) {
  return {rect.x, rect.y, rect.width, rect.height};
}

inline constexpr QSize kClientSize{geometry::kClientWidth, geometry::kClientHeight};
inline constexpr QRect kBoardRect = ToQRect(geometry::kBoardRect);

constexpr QRect BoardCellRect(CellIndex index) {
  return ToQRect(geometry::BoardCellRect(index));
}
constexpr QRect PanelRect(Player player) {
  return ToQRect(geometry::PanelRect(player));
}
constexpr QRect SquareRect(int square) {
  return ToQRect(geometry::SquareRect(square));
}
inline std::optional<CellIndex> BoardCellAt(QPoint point) {
  return geometry::BoardCellAt(point.x(), point.y());
}

}  // namespace plimo::layout
