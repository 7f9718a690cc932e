// SPDX-License-Identifier: MIT
// The main window: fixed layout, painting from the picture cache the looks it last noted, and the
// wiring of mouse clicks and timer ticks to the rules. A click counts when the left button goes
// down and comes up on the same board cell, as a click on a button does. The keyboard's cursor is
// drawn over its cell's picture only once a key has moved or used it, so a window nobody has typed
// into looks exactly as one without a keyboard would. Assistive tools hear of every change they
// could read (accessible.h), and only while one listens.
#include "plimo_main.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "accessible.h"
#include "icon.h"

namespace plimo {

namespace {
constexpr int kBlinkMilliseconds = 250;
}  // namespace

PlimoMain::PlimoMain(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Form1"));
  setFixedSize(layout::kClientSize);
  // Every pixel is painted from opaque pictures or the background, so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  // The board takes the keys from the start.
  setFocusPolicy(Qt::StrongFocus);
  setFocus();

  game_.Form_Load();
  for (int square = 0; square < layout::kSquareCount; ++square)
    drawn_[static_cast<std::size_t>(square)] = LookOf(game_, square);

  timer1_.setInterval(kBlinkMilliseconds);
  connect(&timer1_, &QTimer::timeout, this, &PlimoMain::Timer1_Timer);
  timer1_.start();
}

PlimoMain::Look PlimoMain::LookOf(const Game& game, int square) {
  if (!layout::IsPanelSquare(square)) return game.Board(static_cast<CellIndex>(square)).Picture;
  const Holder& holder = game.HolderOf(layout::PanelHolder(square));
  return holder.Visible ? Look(holder.Picture) : std::nullopt;
}

void PlimoMain::paintEvent(QPaintEvent* event) {
  // The icon goes on once the first frame is out: giving it to the window makes the platform ask
  // for every size at once, which need not hold up the board's first appearance.
  if (windowIcon().isNull()) QTimer::singleShot(0, this, [this] { setWindowIcon(AppIcon()); });
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  const QRegion& dirty = event->region();
  painter.fillRect(event->rect(), palette().window());
  for (int square = 0; square < layout::kSquareCount; ++square) {
    const Look& look = drawn_[static_cast<std::size_t>(square)];
    const QRect rect = layout::SquareRect(square);
    if (look && dirty.intersects(rect))
      painter.drawPixmap(rect.topLeft(), pictures_.Get(*look, ratio));
  }
  const QRect cursor = layout::BoardCellRect(cursor_);
  if (cursor_shown_ && dirty.intersects(cursor)) {
    painter.translate(cursor.topLeft());
    PaintCursor(painter);
  }
}

void PlimoMain::mousePressEvent(QMouseEvent* event) {
  if (cursor_shown_) {
    cursor_shown_ = false;
    update(layout::BoardCellRect(cursor_));
  }
  pressed_.reset();
  if (event->button() == Qt::LeftButton)
    pressed_ = layout::BoardCellAt(event->position().toPoint());
}

void PlimoMain::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  const std::optional<CellIndex> released = layout::BoardCellAt(event->position().toPoint());
  const std::optional<CellIndex> pressed = pressed_;
  pressed_.reset();
  if (released != pressed) return;
  ClickCell(*released);
}

void PlimoMain::keyPressEvent(QKeyEvent* event) {
  // Keys held with Ctrl, Alt or Meta belong to the desktop's shortcuts; the keypad's own keys and
  // Shift (for Shift+Tab) are welcome. Held keys arrive again as the desktop repeats them.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool shift = modifiers == Qt::ShiftModifier;
  if (modifiers != Qt::NoModifier && !shift) return QWidget::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (shift) return QWidget::keyPressEvent(event);
      const int across = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
      const int down = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
      return MoveCursor(layout::CellBeside(cursor_, across, down));
    }
    case Qt::Key_Tab:
      return MoveCursor(layout::CellAfter(cursor_, shift ? -1 : 1));
    case Qt::Key_Backtab:
      return MoveCursor(layout::CellAfter(cursor_, -1));
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (shift) return QWidget::keyPressEvent(event);
      MoveCursor(cursor_);
      return ClickCell(cursor_);
    default:
      return QWidget::keyPressEvent(event);
  }
}

void PlimoMain::MoveCursor(CellIndex cell) {
  if (cell == cursor_ && cursor_shown_) return;
  const CellIndex left = cursor_;
  update(layout::BoardCellRect(cursor_));
  cursor_ = cell;
  cursor_shown_ = true;
  update(layout::BoardCellRect(cursor_));
  if (cell == left) return;
  TellCursorMoved(*this, left);
  TellCursorFocus();
}

// Nothing on screen shows whether the window has the focus, so gaining or losing it repaints
// nothing (QWidget's own handlers would repaint the whole window).
void PlimoMain::focusInEvent(QFocusEvent*) {
  // Qt tells the tools of the window's own focus after this handler; the cell's comes after that.
  QMetaObject::invokeMethod(this, &PlimoMain::TellCursorFocus, Qt::QueuedConnection);
}

void PlimoMain::focusOutEvent(QFocusEvent*) {}

void PlimoMain::TellCursorFocus() {
  if (!hasFocus()) return;
  plimo::TellCursorFocus(*this);
  // Whose turn it is, heard once, the first time a tool hears of the focus.
  if (!turn_heard_) turn_heard_ = Announce(*this, TurnName(game_));
}

void PlimoMain::ClickCell(CellIndex cell) {
  const CellIndex selected = game_.SelectedCell;
  const QString turn = TurnName(game_);
  game_.Board_Click(cell);
  RepaintChanges();
  // A move hands the turn over (to the same player again when nobody else can move).
  const bool moved = selected != kNoCell && game_.SelectedCell == kNoCell;
  const bool picked = selected == kNoCell && game_.SelectedCell != kNoCell;
  const QString next = TurnName(game_);
  if (moved && next != turn) TellTurnRenamed(*this);
  // PLACEHOLDER until the front end's messages land: what the act did, said by the window.
  if (picked) Announce(*this, tr("Selected. %1").arg(CellName(game_, cell)));
  if (moved) Announce(*this, tr("Moved. %1").arg(next));
}

void PlimoMain::Timer1_Timer() {
  game_.Timer1_Timer();
  RepaintChanges();
}

void PlimoMain::RepaintChanges() {
  for (int square = 0; square < layout::kSquareCount; ++square) {
    const Look look = LookOf(game_, square);
    Look& drawn = drawn_[static_cast<std::size_t>(square)];
    if (look != drawn) {
      drawn = look;
      update(layout::SquareRect(square));
      if (layout::IsPanelSquare(square)) continue;
      // A cell's name says what it shows.
      TellCellRenamed(*this, static_cast<CellIndex>(square));
    }
  }
}

}  // namespace plimo
