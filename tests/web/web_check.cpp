// SPDX-License-Identifier: MIT
// The desktop half of the browser play test, for a seeded game of random play, up to its end or
// its first CLICKS clicks:
//   web_check points SEED [CLICKS]: the points of the client area the game clicks, one "x y" per
//     line: board cells at their centres, and a stray click off the board at a corner.
//   web_check keys SEED [CLICKS]: the same game played with the keyboard, one act per line: the
//     arrows that walk the cursor to the cell, then Space or Enter, by turns (stray clicks, which
//     change nothing, have no keys). Keys are named as the browser's KeyboardEvent.key names them,
//     "Space" standing for " ".
//   web_check words SEED [CLICKS]: what a screen reader should hear in that keyboard game, one
//     tab-separated line each: "names" and the 49 cell names (at the start and after each act),
//     "turn" and whose turn it is (at the start), "key", the key, the name of the cell that then
//     has the focus and the message the key's act gives (empty for an arrow or a changeless act).
//   web_check layout WIDTH HEIGHT RATIO: where the page lays its squares out in a space of WIDTH x
//     HEIGHT CSS pixels at a device pixel ratio: "arrangement beside|stacked", "side S" (a board
//     square's side), "board X Y", "panel X Y", "panel_side S" (a turn-panel square's side) and
//     "mark X Y W H" (the first bar of the turn mark over green's square), all in device pixels.
//   web_check names CELL...: the 49 cell names, tab-separated, after each click on the cells given
//     in turn, from a new game.
//   web_check compare SEED FOLDER [CLICKS] [keys]: plays the game in the real window on the
//     offscreen platform (QT_SCALE_FACTOR gives the pixel ratio), with the mouse or with the keys,
//     and requires the browser's screenshots FOLDER/0.png (the start) and FOLDER/N.png (after click
//     or act N) to show the same pixels the window draws.
// The turn indicator blinks in the browser as it will, so the current player's square may show
// its picture or the background.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QTextStream>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "accessible.h"
#include "arrow_walk.h"
#include "fit.h"
#include "front_end.h"
#include "image_checks.h"
#include "key_names.h"
#include "layout.h"
#include "plimo_main.h"
#include "spoken.h"
#include "whole_game.h"

namespace plimo {
namespace {

// Long enough for any game to end, and a bound should one not.
constexpr std::size_t kMostClicks = 600;

// The clicks of a seeded game: board cells, and now and then another value the game ignores.
std::vector<int> GameClicks(unsigned seed, std::size_t clicks) {
  std::mt19937 random(seed);
  Game game = Game::NewGame();
  std::vector<int> chosen;
  while (game.AnyoneCanMove() && chosen.size() < clicks) {
    const int cell = test_support::RandomClick(game, random);
    game.Click(cell);
    chosen.push_back(cell);
  }
  return chosen;
}

QPoint PointOf(int click) {
  return IsCellIndex(click) ? layout::BoardCellRect(static_cast<CellIndex>(click)).center()
                            : QPoint(5, 5);
}

// The keys of one act: the arrows to its cell, then the key that acts.
struct KeyAct {
  std::vector<std::string> keys;
};

// A key of an act by the name the browser gives it: "Space" stands for " " on a command line.
std::string_view BrowserName(const std::string& name) {
  return name == "Space" ? " " : std::string_view(name);
}

// What a key of an act does on the board, and the key the window is typed for it; only names the
// board answers to are made.
Key BoardKeyNamed(const std::string& name) {
  const std::optional<Key> key = BoardKey(BrowserName(name), {}, TabKey::WalksCells);
  if (!key) std::abort();
  return *key;
}
Qt::Key QtKeyNamed(const std::string& name) {
  const std::optional<Qt::Key> key = QtKey(BrowserName(name));
  if (!key) std::abort();
  return *key;
}

// The keyboard game: from the cursor's first cell, the top left one, to each clicked cell.
std::vector<KeyAct> GameKeys(unsigned seed, std::size_t clicks) {
  std::vector<KeyAct> acts;
  int cursor = 0;
  for (const int click : GameClicks(seed, clicks)) {
    if (!IsCellIndex(click)) continue;
    KeyAct act;
    for (const std::string_view arrow :
         test_support::ArrowWalk(static_cast<CellIndex>(cursor), static_cast<CellIndex>(click)))
      act.keys.emplace_back(arrow);
    act.keys.push_back(acts.size() % 2 == 0 ? "Space" : "Enter");
    acts.push_back(act);
    cursor = click;
  }
  return acts;
}

void PrintLayout(double width, double height, double ratio) {
  const fit::Layout layout = fit::Fit(width, height, ratio);
  QTextStream(stdout) << "arrangement "
                      << (layout.arrangement == fit::Arrangement::Beside ? "beside" : "stacked")
                      << "\nside " << layout.side << "\nboard " << layout.board_x << ' '
                      << layout.board_y << "\npanel " << layout.panel_x << ' ' << layout.panel_y
                      << "\npanel_side " << layout.panel_side;
  const geometry::Rect mark = layout.TurnMarkBars(geometry::PanelSquare(Player::Green))[0];
  QTextStream(stdout) << "\nmark " << mark.x << ' ' << mark.y << ' ' << mark.width << ' '
                      << mark.height << '\n';
}

// The cells' names after each click on `cells`, in turn.
int PrintNamesAfter(const QStringList& cells) {
  FrontEnd front;
  for (const QString& arg : cells) {
    bool number = false;
    const int cell = arg.toInt(&number);
    if (!number || !IsCellIndex(cell)) return 2;
    front.Click(static_cast<CellIndex>(cell));
    test_support::PrintNames(std::cout, front, "");
  }
  return 0;
}

// The words of the keyboard game, from the front end the window and the page share.
void PrintWords(unsigned seed, std::size_t clicks) {
  FrontEnd front;
  test_support::PrintNames(std::cout, front, "names");
  test_support::PrintTurn(std::cout, front);
  for (const KeyAct& act : GameKeys(seed, clicks)) {
    for (const std::string& name : act.keys)
      test_support::PrintAct(std::cout, "key", name, front, front.Press(BoardKeyNamed(name)));
    test_support::PrintNames(std::cout, front, "names");
  }
}

// Empty when `shown` is what the window draws now, with the current player's indicator shown or
// hidden; otherwise what differs.
QString Mismatch(PlimoMain& window, const QImage& shown) {
  const QImage drawn = window.grab().toImage();
  const QString differences = test_support::ComparePixels(shown, drawn).message;
  if (differences.isEmpty()) return {};
  QImage hidden = drawn;
  QPainter painter(&hidden);
  painter.fillRect(layout::PanelRect(window.game().ToMove()), window.palette().window());
  painter.end();
  return test_support::ComparePixels(shown, hidden).message.isEmpty() ? QString() : differences;
}

int Compare(unsigned seed, const QDir& folder, std::size_t clicks, bool by_keys) {
  PlimoMain window;
  window.BlinkTimer().stop();  // the window's indicator stays in its shown phase
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  const std::vector<int> chosen = GameClicks(seed, clicks);
  const std::vector<KeyAct> acts = GameKeys(seed, clicks);
  const std::size_t steps = by_keys ? acts.size() : chosen.size();
  for (std::size_t step = 0; step <= steps; ++step) {
    if (step > 0 && by_keys) {
      for (const std::string& name : acts[step - 1].keys)
        QTest::keyClick(&window, QtKeyNamed(name));
    } else if (step > 0) {
      QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, PointOf(chosen[step - 1]));
    }
    const QString path = folder.filePath(QString::number(step) + ".png");
    const QImage shown(path);
    if (shown.isNull()) {
      QTextStream(stderr) << "web_check: cannot read " << path << "\n";
      return 1;
    }
    if (const QString wrong = Mismatch(window, shown); !wrong.isEmpty()) {
      QTextStream(stderr) << "web_check: after " << (by_keys ? "act " : "click ") << step << " of "
                          << steps << " the page differs from the window: " << wrong << "\n";
      return 1;
    }
  }
  QTextStream(stdout) << "web_check: " << steps + 1 << " frames match the window\n";
  return 0;
}

}  // namespace
}  // namespace plimo

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plimo::InstallAccessibility();  // as the program does, before any window
  QStringList args = app.arguments().mid(1);
  if (args.size() == 4 && args.first() == "layout") {
    bool valid[3] = {};
    const double width = args[1].toDouble(&valid[0]), height = args[2].toDouble(&valid[1]),
                 ratio = args[3].toDouble(&valid[2]);
    if (valid[0] && valid[1] && valid[2] && width > 0 && height > 0 && ratio > 0) {
      plimo::PrintLayout(width, height, ratio);
      return 0;
    }
  }
  if (args.size() > 1 && args.first() == "names" && plimo::PrintNamesAfter(args.mid(1)) == 0)
    return 0;
  const bool by_keys = args.size() > 3 && args.first() == "compare" && args.last() == "keys";
  if (by_keys) args.removeLast();
  const QString mode = args.value(0);
  bool seeded = false;
  const unsigned seed = args.value(1).toUInt(&seeded);
  // The number of clicks, when given after the other arguments: a positive whole number.
  const int given = mode == "compare" ? 3 : 2;
  std::size_t clicks = plimo::kMostClicks;
  if (args.size() == given + 1) {
    bool number = false;
    const int count = args.value(given).toInt(&number);
    clicks = number && count > 0 ? static_cast<std::size_t>(count) : 0;
  }
  const bool valid = seeded && clicks > 0 && (args.size() == given || args.size() == given + 1);
  QTextStream out(stdout);
  if (valid && mode == "points") {
    for (const int click : plimo::GameClicks(seed, clicks)) {
      const QPoint point = plimo::PointOf(click);
      out << point.x() << ' ' << point.y() << '\n';
    }
    return 0;
  }
  if (valid && mode == "keys") {
    for (const plimo::KeyAct& act : plimo::GameKeys(seed, clicks)) {
      QStringList keys;
      for (const std::string& key : act.keys)
        keys << QString::fromStdString(key);
      out << keys.join(' ') << '\n';
    }
    return 0;
  }
  if (valid && mode == "words") {
    plimo::PrintWords(seed, clicks);
    return 0;
  }
  if (valid && mode == "compare") return plimo::Compare(seed, QDir(args.value(2)), clicks, by_keys);
  QTextStream(stderr) << "usage: web_check points|keys|words SEED [CLICKS]\n"
                         "       web_check layout WIDTH HEIGHT RATIO\n"
                         "       web_check names CELL...\n"
                         "       web_check compare SEED FOLDER [CLICKS] [keys]\n";
  return 2;
}
