// SPDX-License-Identifier: MIT
// The game's only window: it hands mouse presses, keys and the ticks of its blink timer to the
// front end and presents what the front end says changed (Presenter): it repaints just the squares
// whose look changed and hands the rest to its accessible board (accessible.h), which tells
// assistive tools; it tells the front end whether the desktop asks for less motion. It holds no
// game logic of its own.
#pragma once

#include <QTimer>
#include <QWidget>

#include "accessible.h"
#include "front_end.h"
#include "pictures.h"

namespace plimo {

class PlimoMain : public QWidget, private Presenter {
  Q_OBJECT

 public:
  explicit PlimoMain(QWidget* parent = nullptr);

  const FrontEnd& front() const { return front_; }
  const Game& game() const { return front_.game(); }
  QTimer& BlinkTimer() { return blink_timer_; }
  // The board cell the keyboard acts on, and whether it is drawn: from the first key on, until a
  // mouse press.
  CellIndex Cursor() const { return front_.Cursor(); }
  bool CursorShown() const { return front_.CursorShown(); }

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
  void Blink();
  // Presents what changed, with the act's outcome (FrontEnd::Present).
  void Present(const Outcome& outcome = {});

  // Presenter: a square is repainted, the rest goes to the accessible board.
  void DrawSquare(int square) override;
  void RenameCell(CellIndex cell, const std::string& name) override;
  void RenameTurn(std::string_view name) override;
  void MoveCursor(CellIndex from, CellIndex to) override;
  void FocusCursor(CellIndex cell) override;
  void Say(const std::string& message) override;

  FrontEnd front_;
  // Made before the constructor's body tells Qt of the title, so that Qt describes the window by
  // it from the first.
  AccessibleBoard accessible_;
  PictureCache pictures_;
  QTimer blink_timer_;
  // Whether the desktop's wish for less motion (MotionSetting) is followed, from the first frame.
  bool motion_asked_ = false;
};

}  // namespace plimo
