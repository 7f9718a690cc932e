// SPDX-License-Identifier: MIT
// The main window: fixed layout, painting from the picture cache the looks the front end last
// noted, and the wiring of mouse buttons, keys and timer ticks to it. The keyboard's cursor is
// drawn over its cell's picture only once a key has moved or used it, so a window nobody has typed
// into looks exactly as one without a keyboard would. Assistive tools hear of every change they
// could read (accessible.h), and only while one listens.
#include "plimo_main.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>

#include "icon.h"
#include "key_names.h"
#include "layout.h"
#include "motion.h"

namespace plimo {

PlimoMain::PlimoMain(QWidget* parent)
    : QWidget(parent),
      // A tool's press on a cell is a click on it; the greeting is the front end's.
      accessible_(
          *this, front_, [this](CellIndex cell) { Present(front_.Click(cell)); },
          [this] { return front_.Greet().message; }) {
  setWindowTitle(QStringLiteral("Form1"));
  setFixedSize(layout::kClientSize);
  // Every pixel is painted from opaque pictures or the background, so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  // The board takes the keys from the start.
  setFocusPolicy(Qt::StrongFocus);
  setFocus();

  blink_timer_.setInterval(kBlinkMilliseconds);
  connect(&blink_timer_, &QTimer::timeout, this, &PlimoMain::Blink);
  blink_timer_.start();
}

void PlimoMain::paintEvent(QPaintEvent* event) {
  // The icon goes on once the first frame is out: giving it to the window makes the platform ask
  // for every size at once, which need not hold up the board's first appearance. The desktop is
  // asked about motion then too (following its settings asks the bus who serves them, and waits
  // for the answer); until it answers, the first tick is a quarter of a second away.
  if (windowIcon().isNull()) QTimer::singleShot(0, this, [this] { setWindowIcon(AppIcon()); });
  if (!motion_asked_) {
    motion_asked_ = true;
    QTimer::singleShot(0, this, [this] {
      auto* motion = new MotionSetting(QDBusConnection::sessionBus(), this);
      connect(motion, &MotionSetting::Changed, this, [this](bool reduced) {
        front_.SetReducedMotion(reduced);
        Present();
      });
    });
  }
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  const QRegion& dirty = event->region();
  painter.fillRect(event->rect(), QColor::fromRgb(kBackground));
  for (int square = 0; square < geometry::kSquareCount; ++square) {
    const Look& look = front_.Noted(square);
    const QRect rect = layout::SquareRect(square);
    if (!dirty.intersects(rect)) continue;
    if (look.picture) painter.drawPixmap(rect.topLeft(), pictures_.Get(*look.picture, ratio));
    if (look.cursor || look.turn_mark) {
      painter.save();
      painter.translate(rect.topLeft());
      if (look.cursor) PaintCursor(painter);
      if (look.turn_mark) PaintTurnMark(painter);
      painter.restore();
    }
  }
}

void PlimoMain::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  front_.PointerDown(0, event->button() == Qt::LeftButton, at.x(), at.y());
  Present();
}

void PlimoMain::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  Present(front_.PointerUp(0, event->button() == Qt::LeftButton, at.x(), at.y()));
}

void PlimoMain::keyPressEvent(QKeyEvent* event) {
  // Keys held with Ctrl, Alt or Meta belong to the desktop's shortcuts; the keypad's own keys and
  // Shift (for Shift+Tab) are welcome. Held keys arrive again as the desktop repeats them.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const Held held{modifiers.testFlag(Qt::ShiftModifier) || event->key() == Qt::Key_Backtab,
                  (modifiers & ~Qt::ShiftModifier) != Qt::NoModifier};
  const std::optional<Key> key = BoardKey(KeyName(event->key()), held, TabKey::WalksCells);
  if (!key) return QWidget::keyPressEvent(event);
  Present(front_.Press(*key));
}

// Nothing on screen shows whether the window has the focus, so gaining or losing it repaints
// nothing (QWidget's own handlers would repaint the whole window).
void PlimoMain::focusInEvent(QFocusEvent*) {
  accessible_.FocusIn();
}

void PlimoMain::focusOutEvent(QFocusEvent*) {}

void PlimoMain::Blink() {
  front_.Tick();
  Present();
}

void PlimoMain::Present(const Outcome& outcome) {
  front_.Present(*this, outcome);
}

void PlimoMain::DrawSquare(int square) {
  update(layout::SquareRect(square));
}

void PlimoMain::RenameCell(CellIndex cell, const std::string& name) {
  accessible_.RenameCell(cell, name);
}

void PlimoMain::RenameTurn(std::string_view name) {
  accessible_.RenameTurn(name);
}

void PlimoMain::MoveCursor(CellIndex from, CellIndex to) {
  accessible_.MoveCursor(from, to);
}

void PlimoMain::FocusCursor(CellIndex cell) {
  accessible_.FocusCursor(cell);
}

void PlimoMain::Say(const std::string& message) {
  accessible_.Say(message);
}

}  // namespace plimo
