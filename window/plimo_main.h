// SPDX-License-Identifier: MIT
// The game's only window: it shows the board and the turn panel, hands clicks on board cells and
// the ticks of its blink timer to the rules, and repaints just the squares whose picture changed.
// It holds no game logic of its own.
#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

#include "board.h"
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
  // Schedules a repaint of every board cell and holder that looks different from what is shown.
  void RepaintChanges();

  Game game_;
  Game shown_;  // the game as last scheduled for painting
  PictureCache pictures_;
  QTimer timer1_;
  std::optional<CellIndex> pressed_;  // the board cell under the left button, while it is down
};

}  // namespace plimo
