// SPDX-License-Identifier: MIT
// Takes the README's screenshots of the real window, without a display: start.png at the start,
// and midgame.png after six moves clicked with the mouse, written into the folder given as the
// only argument. Each shot is taken while the current player's blinking picture is shown.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextStream>

#include "layout.h"
#include "plimo_main.h"

namespace {

// Waits for the current player's picture in the turn panel to be in its shown phase, then saves
// the window's client area.
bool Shoot(plimo::PlimoMain& window, const QString& path) {
  const plimo::Game& game = window.game();
  const plimo::HolderName indicator = plimo::HoldersOf(*game.PlayerColour(game.Player)).pawn;
  if (!QTest::qWaitFor([&] { return game.HolderOf(indicator).Visible; })) return false;
  return window.grab().save(path, "PNG");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: screenshots OUTPUT_DIR\n";
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(QStringLiteral("."))) {
    QTextStream(stderr) << "could not make " << argv[1] << "\n";
    return 1;
  }

  plimo::PlimoMain window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  bool written = Shoot(window, out.filePath(QStringLiteral("start.png")));
  // Green clones, blue clones, purple clones, red jumps and takes the hole, green and blue clone
  // next to it in turn; purple to play, with its movable pawns ringed in purple.
  for (plimo::CellIndex cell : {0, 8, 6, 12, 48, 40, 42, 30, 8, 16, 12, 18}) {
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                      plimo::layout::BoardCellRect(cell).center());
  }
  written = written && Shoot(window, out.filePath(QStringLiteral("midgame.png")));
  if (!written) {
    QTextStream(stderr) << "could not write the screenshots into " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
