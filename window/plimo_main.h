// SPDX-License-Identifier: MIT
// The game's only window: it hands mouse presses, keys and the ticks of its blink timer to the
// front end, repaints just the squares whose look changed, and tells assistive tools what the
// front end says changed. It holds no game logic of its own.
#pragma once

#include <QTimer>
#include <QWidget>

#include "front_end.h"
#include "pictures.h"

namespace plimo {

class PlimoMain : public QWidget {
  Q_OBJECT

 public:
  explicit PlimoMain(QWidget* parent = nullptr);

  const Game& game() const { return front_.game(); }
  QTimer& Timer1() { return timer1_; }
  // The board cell the keyboard acts on, and whether it is drawn: from the first key on, until a
  // mouse press.
  CellIndex Cursor() const { return front_.Cursor(); }
  bool CursorShown() const { return front_.CursorShown(); }

  // What a click on a board cell does, whether it comes from the mouse, a key or an assistive
  // tool: the rules' Board_Click, then the changed squares repainted and told.
  void ClickCell(CellIndex cell);
  // What a screen reader says once, as the player first meets the board (FrontEnd::Greet).
  Outcome Greet() { return front_.Greet(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Tab and Shift+Tab walk the board's cells, not the window's widgets: there is only the one.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void Timer1_Timer();
  // Repaints every square whose look changed and tells assistive tools what changed, with the
  // act's outcome.
  void RepaintAndTell(const Outcome& outcome = {});

  FrontEnd front_;
  PictureCache pictures_;
  QTimer timer1_;
};

}  // namespace plimo
