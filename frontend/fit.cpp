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

// Gives the turn panel whatever the frame leaves free along the arrangement (across the space
// beside the board, down it above the board), up to the board's own extent the other way, and
// centres the whole again along that way. The board keeps its size and its place across; where
// nothing is free (the window's own size, or any space the frame fills that way) nothing moves.
void Grow(const Plan& plan, Layout& layout) {
  const bool beside = plan.arrangement == Arrangement::Beside;
  const auto offset = [&](int logical) {
    return static_cast<int>(std::lround(static_cast<double>(logical) * layout.side / kSquareSide));
  };
  const int space = beside ? layout.width : layout.height;
  const int frame = offset(beside ? plan.frame.width : plan.frame.height);
  const int board = kColumns * layout.side;
  // Beside the board the panel sits a pixel lower than its top, as in the window.
  const int drop = beside ? offset(plan.panel_y - plan.board_y) : 0;
  const int most = std::min(2 * layout.side + std::max(0, space - frame), board - drop);
  const int panel_side = most / 2;
  // A panel a pixel or two larger than the board's squares would look like a slip, not a choice.
  if (panel_side - layout.side < std::max(1, layout.side / 8)) return;
  const int origin = (space - (frame + 2 * (panel_side - layout.side))) / 2;
  layout.panel_side = panel_side;
  if (beside) {
    layout.board_x = origin + offset(plan.board_x);
    layout.panel_x = layout.board_x + board + offset(plan.panel_x - plan.board_x - kBoard.width);
  } else {
    layout.panel_y = origin + offset(plan.panel_y);
    layout.board_y =
        layout.panel_y + 2 * panel_side + offset(plan.board_y - plan.panel_y - kPanel.height);
    layout.panel_x = layout.board_x + (board - 2 * panel_side) / 2;
  }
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
  layout.panel_side = layout.side;
  Grow(plan, layout);
  return layout;
}

}  // namespace

Rect Layout::SquareRect(int square) const {
  const Rect at = geometry::SquareRect(square);
  const bool panel = geometry::IsPanelSquare(square);
  const Rect whole = panel ? kPanel : kBoard;
  const int drawn = panel ? panel_side : side;
  return {(panel ? panel_x : board_x) + (at.x - whole.x) / kSquareSide * drawn,
          (panel ? panel_y : board_y) + (at.y - whole.y) / kSquareSide * drawn, drawn, drawn};
}

Rect Layout::Board() const {
  return {board_x, board_y, side * kColumns, side * kRows};
}

Rect Layout::Panel() const {
  return {panel_x, panel_y, panel_side * kPanel.width / kSquareSide,
          panel_side * kPanel.height / kSquareSide};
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
