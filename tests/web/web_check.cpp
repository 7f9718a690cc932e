// SPDX-License-Identifier: MIT
// The desktop half of the browser play test. "web_check points SEED" prints, one "x y" per line,
// the points of the client area that a seeded whole game of random play clicks, up to the end of
// the game: board cells at their centres, and a stray click off the board at a corner of the
// window. "web_check compare SEED FOLDER" plays the same clicks with the mouse in the real window
// on the offscreen platform (QT_SCALE_FACTOR gives the pixel ratio) and requires the browser's
// screenshots FOLDER/0.png (the start) and FOLDER/N.png (after click N) to show the same pixels
// the window draws. The turn indicator blinks in the browser as it will, so the current player's
// square may show its picture or the background.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QTextStream>
#include <random>
#include <vector>

#include "accessible.h"
#include "image_checks.h"
#include "layout.h"
#include "plimo_main.h"
#include "whole_game.h"

namespace plimo {
namespace {

// Long enough for any game to end, and a bound should one not.
constexpr int kMostClicks = 600;

std::vector<QPoint> GamePoints(unsigned seed) {
  std::mt19937 random(seed);
  Game game = Game::NewGame();
  std::vector<QPoint> points;
  while (test_support::AnyoneCanMove(game) && points.size() < kMostClicks) {
    const int cell = test_support::RandomClick(game, random);
    game.Board_Click(cell);
    points.push_back(IsCellIndex(cell)
                         ? layout::BoardCellRect(static_cast<CellIndex>(cell)).center()
                         : QPoint(5, 5));
  }
  return points;
}

// Empty when `shown` is what the window draws now, with the current player's indicator shown or
// hidden; otherwise what differs.
QString Mismatch(PlimoMain& window, const QImage& shown) {
  const QImage drawn = window.grab().toImage();
  const QString differences = test_support::ComparePixels(shown, drawn).message;
  if (differences.isEmpty()) return {};
  const Game& game = window.game();
  QImage hidden = drawn;
  QPainter painter(&hidden);
  painter.fillRect(layout::HolderRect(HoldersOf(*game.PlayerColour(game.Player)).pawn),
                   window.palette().window());
  painter.end();
  return test_support::ComparePixels(shown, hidden).message.isEmpty() ? QString() : differences;
}

int Compare(unsigned seed, const QDir& folder) {
  PlimoMain window;
  window.Timer1().stop();  // the window's indicator stays in its shown phase
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  const std::vector<QPoint> points = GamePoints(seed);
  for (std::size_t step = 0; step <= points.size(); ++step) {
    if (step > 0) QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, points[step - 1]);
    const QString path = folder.filePath(QString::number(step) + ".png");
    const QImage shown(path);
    if (shown.isNull()) {
      QTextStream(stderr) << "web_check: cannot read " << path << "\n";
      return 1;
    }
    if (const QString wrong = Mismatch(window, shown); !wrong.isEmpty()) {
      QTextStream(stderr) << "web_check: after click " << step << " of " << points.size()
                          << " the page differs from the window: " << wrong << "\n";
      return 1;
    }
  }
  QTextStream(stdout) << "web_check: " << points.size() + 1 << " frames match the window\n";
  return 0;
}

}  // namespace
}  // namespace plimo

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plimo::InstallAccessibility();  // as the program does, before any window
  const QString mode = argc > 2 ? QString(argv[1]) : QString();
  const unsigned seed = argc > 2 ? QString(argv[2]).toUInt() : 0;
  if (mode == "points" && argc == 3) {
    QTextStream out(stdout);
    for (const QPoint& point : plimo::GamePoints(seed))
      out << point.x() << ' ' << point.y() << '\n';
    return 0;
  }
  if (mode == "compare" && argc == 4) return plimo::Compare(seed, QDir(QString(argv[3])));
  QTextStream(stderr) << "usage: web_check points SEED | web_check compare SEED FOLDER\n";
  return 2;
}
