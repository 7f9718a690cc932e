// SPDX-License-Identifier: MIT
// Takes the README's screenshots of the real window, without a display: start.png at the start,
// midgame.png after six moves clicked with the mouse, and end.png once the game is over, played on
// from there by a simple rule, written into the folder given. Each shot is taken while the current
// player's blinking picture is shown. With --check it writes nothing and
// fails unless the shots already in the folder are, pixel for pixel, what the window draws today,
// so a change to the pictures or the layout cannot leave the README's screenshots stale.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextStream>
#include <optional>
#include <utility>

#include "accessible.h"
#include "image_checks.h"
#include "layout.h"
#include "plimo_main.h"

namespace {

// Puts the current player's picture in the turn panel in its shown phase, ticking the window's
// stopped blink timer once if it is hidden, then saves the window's client area as `name` in `dir`,
// or compares it with the one there. Returns what went wrong, empty when nothing did.
QString Shoot(plimo::PlimoMain& window, const QDir& dir, const QString& name, bool check) {
  const plimo::FrontEnd& front = window.front();
  const int indicator = plimo::geometry::PanelSquare(front.game().ToMove());
  const QString path = dir.filePath(name);
  if (!front.LookOf(indicator).picture)
    QMetaObject::invokeMethod(&window.BlinkTimer(), "timeout", Qt::DirectConnection);
  if (!front.LookOf(indicator).picture)
    return "a tick did not show the current player's picture for " + path;
  const QImage shot = window.grab().toImage();
  if (!check) return shot.save(path, "PNG") ? QString() : "could not write " + path;
  const QImage kept(path);
  if (kept.isNull()) return "cannot read " + path;
  const QString differences = plimo::test_support::ComparePixels(kept, shot).message;
  if (differences.isEmpty()) return {};
  return path + " is not what the window draws today: " + differences +
         "; remake the screenshots with: screenshots " + dir.path();
}

// The move the player to move makes in the end game: the first pawn by index that can clone (or,
// if none can, jump), to its first landing cell that far.
std::optional<std::pair<plimo::CellIndex, plimo::CellIndex>> FirstMove(
    const plimo::PlimoMain& window) {
  for (const int distance : {1, 2}) {
    for (plimo::CellIndex pawn = 0; pawn < plimo::kCellCount; ++pawn) {
      plimo::Game picked = window.game();
      if (picked.At(pawn) != plimo::OwnerOf(picked.ToMove()) ||
          picked.Click(pawn).kind == plimo::ClickResult::Kind::Nothing)
        continue;
      for (plimo::CellIndex cell = 0; cell < plimo::kCellCount; ++cell) {
        if (picked.LandingDistance(cell) == distance) return std::pair(pawn, cell);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  plimo::InstallAccessibility();  // as the program does, before any window
  const bool check = argc == 3 && QByteArray(argv[1]) == "--check";
  if (argc != 2 && !check) {
    QTextStream(stderr) << "usage: screenshots [--check] DIR\n";
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[argc - 1]));
  if (!check && !out.mkpath(QStringLiteral("."))) {
    QTextStream(stderr) << "could not make " << out.path() << "\n";
    return 1;
  }

  plimo::PlimoMain window;
  // The blink moves only when Shoot ticks it, so a slow machine takes the same shots as a fast one.
  window.BlinkTimer().stop();
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  QString problem = Shoot(window, out, QStringLiteral("start.png"), check);
  // Green clones, blue clones, purple clones, red jumps and takes the hole, green and blue clone
  // next to it in turn; purple to play, with its movable pawns ringed in purple.
  for (plimo::CellIndex cell : {0, 8, 6, 12, 48, 40, 42, 30, 8, 16, 12, 18}) {
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                      plimo::layout::BoardCellRect(cell).center());
  }
  if (problem.isEmpty()) problem = Shoot(window, out, QStringLiteral("midgame.png"), check);
  // Played on to the end: each player picks its first pawn by index that can clone, or else that
  // can jump, and moves it to its first landing cell that far. At the end the panel rests.
  while (problem.isEmpty() && window.game().AnyoneCanMove()) {
    const std::optional<std::pair<plimo::CellIndex, plimo::CellIndex>> move = FirstMove(window);
    if (!move) {
      problem = "the player to move has no move, though the game is not over";
      break;
    }
    for (const plimo::CellIndex cell : {move->first, move->second})
      QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                        plimo::layout::BoardCellRect(cell).center());
  }
  if (problem.isEmpty()) problem = Shoot(window, out, QStringLiteral("end.png"), check);
  if (!problem.isEmpty()) {
    QTextStream(stderr) << "screenshots: " << problem << "\n";
    return 1;
  }
  return 0;
}
