// SPDX-License-Identifier: MIT
// The main window: fixed layout, painting from the picture cache, and the wiring of mouse clicks
// and timer ticks to the rules. A click counts when the left button goes down and comes up on the
// same board cell, as a click on a button does.
#include "plimo_main.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "icon.h"
#include "layout.h"

namespace plimo {

namespace {
constexpr int kBlinkMilliseconds = 250;
}  // namespace

PlimoMain::PlimoMain(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Form1"));
  setWindowIcon(AppIcon());
  setFixedSize(layout::kClientSize);
  // Every pixel is painted from opaque pictures or the background, so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);

  game_.Form_Load();
  shown_ = game_;

  timer1_.setInterval(kBlinkMilliseconds);
  connect(&timer1_, &QTimer::timeout, this, &PlimoMain::Timer1_Timer);
  timer1_.start();
}

void PlimoMain::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  const QRegion& dirty = event->region();
  painter.fillRect(event->rect(), palette().window());
  for (CellIndex i = 0; i < kCellCount; ++i) {
    const QRect cell = layout::BoardCellRect(i);
    if (dirty.intersects(cell)) {
      painter.drawPixmap(cell.topLeft(), pictures_.Get(game_.Board(i).Picture, ratio));
    }
  }
  for (Colour colour : kColours) {
    const HolderName name = HoldersOf(colour).pawn;
    const Holder& holder = game_.HolderOf(name);
    const QRect rect = layout::HolderRect(name);
    if (holder.Visible && dirty.intersects(rect)) {
      painter.drawPixmap(rect.topLeft(), pictures_.Get(holder.Picture, ratio));
    }
  }
}

void PlimoMain::mousePressEvent(QMouseEvent* event) {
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
  game_.Board_Click(*released);
  RepaintChanges();
}

void PlimoMain::Timer1_Timer() {
  game_.Timer1_Timer();
  RepaintChanges();
}

void PlimoMain::RepaintChanges() {
  for (CellIndex i = 0; i < kCellCount; ++i) {
    if (game_.Board(i).Picture != shown_.Board(i).Picture) update(layout::BoardCellRect(i));
  }
  for (Colour colour : kColours) {
    const HolderName name = HoldersOf(colour).pawn;
    if (game_.HolderOf(name).Visible != shown_.HolderOf(name).Visible) {
      update(layout::HolderRect(name));
    }
  }
  shown_ = game_;
}

}  // namespace plimo
