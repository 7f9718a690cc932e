// SPDX-License-Identifier: MIT
// Fitting the window's squares into a space of any size (fit.h).
#include "fit.h"

#include <algorithm>
#include <cmath>

namespace plimo::fit {
namespace {

using geometry::kSquareSide;
using geometry::Rect;

// An arrangement in the window's logical pixels: the frame that includes its margins, and the
// board's and panel's top left corners inside it.
struct Plan {
  Arrangement arrangement;
  Rect frame;
  int board_x, board_y, panel_x, panel_y;
};

constexpr Rect kPanel = geometry::kTurnPanelRect;
constexpr Rect kBoard = geometry::kBoardRect;
constexpr int kMargin = geometry::kBoardX;
// The edge left round the squares once the margins have given way, in logical pixels.
constexpr int kThinEdge = 8;

constexpr Plan kBeside{Arrangement::Beside,
                       {0, 0, geometry::kClientWidth, geometry::kClientHeight},
                       kBoard.x,
                       kBoard.y,
                       kPanel.x,
                       kPanel.y};
// The panel centred above the board, half a square between them, the window's side margin round.
constexpr int kStackedPanelY = kMargin;
constexpr int kStackedBoardY = kStackedPanelY + kPanel.height + kSquareSide / 2;
constexpr Plan kStacked{
    Arrangement::Stacked,
    {0, 0, kBoard.width + 2 * kMargin, kStackedBoardY + kBoard.height + kMargin},
    kMargin,
    kStackedBoardY,
    kMargin + (kBoard.width - kPanel.width) / 2,
    kStackedPanelY};

// The board and panel together.
constexpr Rect Content(const Plan& plan) {
  const int left = std::min(plan.board_x, plan.panel_x);
  const int top = std::min(plan.board_y, plan.panel_y);
  const int right = std::max(plan.board_x + kBoard.width, plan.panel_x + kPanel.width);
  const int bottom = std::max(plan.board_y + kBoard.height, plan.panel_y + kPanel.height);
  return {left, top, right - left, bottom - top};
}

// Where along one axis of `space` CSS pixels the frame begins, in CSS pixels: the frame centred
// if it fits, otherwise the content centred.
double Origin(double space, double scale, int frame, int content_at, int content) {
  if (frame * scale <= space) return (space - frame * scale) / 2;
  return (space - content * scale) / 2 - content_at * scale;
}

Layout Place(const Plan& plan, double width, double height, double ratio) {
  const Rect content = Content(plan);
  const double whole = std::min(width / plan.frame.width, height / plan.frame.height);
  const double tight =
      std::min(width / (content.width + 2 * kThinEdge), height / (content.height + 2 * kThinEdge));
  const double scale = std::min(tight, std::max(whole, 1.0));
  Layout layout;
  layout.arrangement = plan.arrangement;
  layout.ratio = ratio;
  layout.width = static_cast<int>(std::lround(width * ratio));
  layout.height = static_cast<int>(std::lround(height * ratio));
  // A whole number of device pixels, so that every square is the same; the small allowance keeps
  // a scale that is exactly 1 from rounding down.
  layout.side = std::max(1, static_cast<int>(std::floor(kSquareSide * scale * ratio + 1e-9)));
  const double drawn = layout.side / (kSquareSide * ratio);  // the scale drawn at
  const auto device = [&](double css) { return static_cast<int>(std::lround(css * ratio)); };
  const int x = device(Origin(width, drawn, plan.frame.width, content.x, content.width));
  const int y = device(Origin(height, drawn, plan.frame.height, content.y, content.height));
  const auto offset = [&](int logical) {
    return static_cast<int>(std::lround(static_cast<double>(logical) * layout.side / kSquareSide));
  };
  layout.board_x = x + offset(plan.board_x);
  layout.board_y = y + offset(plan.board_y);
  layout.panel_x = x + offset(plan.panel_x);
  layout.panel_y = y + offset(plan.panel_y);
  return layout;
}

}  // namespace

Rect Layout::SquareRect(int square) const {
  const Rect at = geometry::SquareRect(square);
  const bool panel = geometry::IsPanelSquare(square);
  const Rect whole = panel ? kPanel : kBoard;
  return {(panel ? panel_x : board_x) + (at.x - whole.x) / kSquareSide * side,
          (panel ? panel_y : board_y) + (at.y - whole.y) / kSquareSide * side, side, side};
}

std::array<Rect, geometry::kCursorBars.size()> Layout::CursorBars(int square) const {
  const Rect at = SquareRect(square);
  const auto edge = [&](int logical) {
    return static_cast<int>(std::lround(static_cast<double>(logical) * side / kSquareSide));
  };
  std::array<Rect, geometry::kCursorBars.size()> bars{};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const Rect& bar = geometry::kCursorBars[i];
    bars[i] = {at.x + edge(bar.x), at.y + edge(bar.y), edge(bar.x + bar.width) - edge(bar.x),
               edge(bar.y + bar.height) - edge(bar.y)};
  }
  return bars;
}

Rect Layout::Board() const {
  return {board_x, board_y, side * kColumns, side * kRows};
}

Rect Layout::Panel() const {
  return {panel_x, panel_y, side * kPanel.width / kSquareSide, side * kPanel.height / kSquareSide};
}

Point Layout::ToClient(double x, double y) const {
  const double per_device = static_cast<double>(kSquareSide) / side;
  return {kBoard.x + (x * ratio - board_x) * per_device,
          kBoard.y + (y * ratio - board_y) * per_device};
}

Layout Fit(double width, double height, double ratio) {
  const Layout beside = Place(kBeside, width, height, ratio);
  const Layout stacked = Place(kStacked, width, height, ratio);
  return stacked.side > beside.side ? stacked : beside;
}

}  // namespace plimo::fit
