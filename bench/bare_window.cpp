// SPDX-License-Identifier: MIT
// The yardstick for the window benchmark: the barest Qt Widgets program that still shows something,
// one QLabel in a window of the game's size. Whatever plimo costs beyond this is the game's own.
// With --blink it also blinks a square where plimo's green turn indicator sits, repainting it
// four times a second as plimo's timer ticks: what that much repainting costs in Qt alone. With
// --reference FILE it saves what the window draws as a picture and exits: the benchmark's
// reference for its first complete frame. Sizes and places come from the game window's layout.
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>

#include "layout.h"

namespace {

// A square that is either filled or shows the window's background, and nothing else.
class Square : public QWidget {
 public:
  explicit Square(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // it covers itself; nothing beneath is painted
  }

  void Toggle() {
    filled_ = !filled_;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), filled_ ? QColor(Qt::darkGreen) : palette().window().color());
  }

 private:
  bool filled_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const bool blink = argc > 1 && std::strcmp(argv[1], "--blink") == 0;
  const bool reference = argc > 2 && std::strcmp(argv[1], "--reference") == 0;

  QLabel label(QStringLiteral("Plimo"));
  label.setAlignment(Qt::AlignCenter);
  label.setWindowTitle(blink ? QStringLiteral("Bare blinking window")
                             : QStringLiteral("Bare window"));
  label.setFixedSize(plimo::layout::kClientSize);

  QTimer timer;
  if (blink) {
    auto* square = new Square(&label);  // owned by the window
    square->setGeometry(plimo::layout::PanelRect(plimo::Player::Green));
    QObject::connect(&timer, &QTimer::timeout, square, &Square::Toggle);
    timer.start(250);
  }

  if (reference) return label.grab().save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
  label.show();
  return QApplication::exec();
}
