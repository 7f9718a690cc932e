// SPDX-License-Identifier: MIT
// The game's only window: it shows the board and the turn panel, hands clicks on board cells and
// the ticks of its blink timer to the rules, and repaints just the squares whose look changed.
// It holds no game logic of its own.
#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

#include "game.h"
#include "layout.h"
#include "pictures.h"

namespace plimo {

class PlimoMain : public QWidget {
 public:
  explicit PlimoMain(QWidget* parent = nullptr);

  const Game& game() const { return game_; }
  QTimer& Timer1() { return timer1_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Timer1_Timer();
  // Schedules a repaint of every square whose look differs from what was drawn, and notes the new
  // looks as drawn.
  void RepaintChanges();

  // What a square shows: a picture, or nothing (a turn-panel holder in its hidden phase).
  using Look = std::optional<Picture>;
  static Look LookOf(const Game& game, int square);

  Game game_;
  std::array<Look, layout::kSquareCount> drawn_{};  // what each square shows on screen
  PictureCache pictures_;
  QTimer timer1_;
  std::optional<CellIndex> pressed_;  // the board cell under the left button, while it is down
};

}  // namespace plimo
