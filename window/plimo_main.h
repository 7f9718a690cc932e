// SPDX-License-Identifier: MIT
// The game's only window: it shows the board and the turn panel, hands clicks on board cells and
// the ticks of its blink timer to the rules, and repaints just the squares whose look changed.
// It holds no game logic of its own. The keyboard plays as the mouse does: a cursor walks the
// board cells, and a key acts on the cursor's cell as a click on it would.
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
  Q_OBJECT

 public:
  explicit PlimoMain(QWidget* parent = nullptr);

  const Game& game() const { return game_; }
  QTimer& Timer1() { return timer1_; }
  // The board cell the keyboard acts on, and whether it is drawn: from the first key on, until a
  // mouse press.
  CellIndex Cursor() const { return cursor_; }
  bool CursorShown() const { return cursor_shown_; }

  // What a click on a board cell does, whether it comes from the mouse, a key or an assistive
  // tool: the rules' Board_Click, then the changed squares repainted.
  void ClickCell(CellIndex cell);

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
  // Puts the cursor on `cell` and shows it, repainting the cells it leaves and enters.
  void MoveCursor(CellIndex cell);
  // Tells assistive tools that the cursor's cell has the focus, and the first time one hears of
  // it, whose turn it is.
  void TellCursorFocus();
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
  CellIndex cursor_ = 0;
  bool cursor_shown_ = false;
  bool turn_heard_ = false;  // whether a screen reader was told whose turn it is at the start
};

}  // namespace plimo
