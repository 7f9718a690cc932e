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
//     or act N) to show in every square what the window draws there, as far as two engines'
//     anti-aliasing allows (FindStrays).
//   web_check picture NAME SIDE SQUARE.png: requires the square's pixels to be the picture NAME
//     ("PawnGreen") as the window draws it at SIDE device pixels, as far as two engines'
//     anti-aliasing allows, and no picture of another size scaled to SIDE.
// The turn indicator blinks in the browser as it will, so the current player's square may show
// its picture or the background.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QTextStream>
#include <algorithm>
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
#include "key_names.h"
#include "layout.h"
#include "pictures.h"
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

// How far the page's pixels may stray, in a channel, from the range the window's pixels span
// round the same place (Strays): what two engines differ by where they anti-alias an edge or round
// a gradient, measured on every picture at ratios 1 and 2 and beyond (docs/performance.md).
constexpr int kEnginesDiffer = 24;

// Where `shown` strays from `drawn` within `area`, two drawings of the same thing by two engines:
// each pixel of either is held to the range its place's 3 x 3 neighbourhood spans in the other,
// channel by channel, widened by `tolerance`. An edge the two anti-alias a little apart, or a
// gradient they round apart, stays in range; a shape missing, moved by more than a pixel, or of
// another colour, does not.
struct Strays {
  int pixels = 0;  // how many stray beyond the tolerance
  int worst = 0;   // the furthest any strays from its range
  QPoint first;
};
Strays FindStrays(const QImage& shown, const QImage& drawn, const QRect& area, int tolerance) {
  const QImage a = shown.convertToFormat(QImage::Format_RGB32);
  const QImage b = drawn.convertToFormat(QImage::Format_RGB32);
  Strays strays;
  const QRect inside = area.intersected(a.rect()).intersected(b.rect());
  const auto at = [](const QImage& image, int x, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
  };
  for (const auto& [one, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        const QRgb pixel = at(*one, x, y);
        // Its own place is in the neighbourhood: where the two agree, it is in range.
        if (((pixel ^ at(*other, x, y)) & 0xffffff) == 0) continue;
        int apart = 0;
        for (const int shift : {0, 8, 16}) {
          int low = 255, high = 0;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              if (!inside.contains(x + dx, y + dy)) continue;
              const int value = static_cast<int>(at(*other, x + dx, y + dy) >> shift & 0xff);
              low = std::min(low, value);
              high = std::max(high, value);
            }
          }
          const int value = static_cast<int>(pixel >> shift & 0xff);
          apart = std::max({apart, low - value, value - high});
        }
        strays.worst = std::max(strays.worst, apart);
        if (apart > tolerance && strays.pixels++ == 0) strays.first = QPoint(x, y);
      }
    }
  }
  return strays;
}

QString Describe(const Strays& strays, const QRect& area) {
  return QString::asprintf(
      "%d pixels of the %d x %d at (%d, %d) stray more than %d from what the other engine draws "
      "round them, the first at (%d, %d); the furthest strays %d",
      strays.pixels, area.width(), area.height(), area.x(), area.y(), kEnginesDiffer,
      strays.first.x(), strays.first.y(), strays.worst);
}

// The furthest the page strayed from the window in any comparison that passed, for measuring
// kEnginesDiffer.
int worst_passed = 0;

// Empty when `shown` is what the window draws now, square by square as the two engines may
// differ (FindStrays), with the current player's indicator shown or hidden; otherwise what differs.
QString Mismatch(PlimoMain& window, const QImage& shown) {
  const QImage drawn = window.grab().toImage();
  if (shown.size() != drawn.size()) {
    return QString::asprintf("%d x %d pixels, not %d x %d", shown.width(), shown.height(),
                             drawn.width(), drawn.height());
  }
  QImage hidden = drawn;
  QPainter painter(&hidden);
  painter.fillRect(layout::PanelRect(window.game().ToMove()), window.palette().window());
  painter.end();
  const QRect to_move = layout::PanelRect(window.game().ToMove());
  const qreal ratio = drawn.devicePixelRatio();
  const auto device = [ratio](const QRect& logical) {
    return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio),
                 qRound(logical.width() * ratio), qRound(logical.height() * ratio));
  };
  // The whole client area but the square that blinks, then that square either way.
  QImage steady = shown;
  QPainter covering(&steady);
  covering.drawImage(device(to_move), drawn, device(to_move));
  covering.end();
  const Strays outside = FindStrays(steady, drawn, drawn.rect(), kEnginesDiffer);
  if (outside.pixels > 0) return Describe(outside, drawn.rect());
  Strays blinking = FindStrays(shown, drawn, device(to_move), kEnginesDiffer);
  if (blinking.pixels > 0) blinking = FindStrays(shown, hidden, device(to_move), kEnginesDiffer);
  if (blinking.pixels > 0) return Describe(blinking, device(to_move));
  worst_passed = std::max({worst_passed, outside.worst, blinking.worst});
  return {};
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
  QTextStream(stdout) << "web_check: " << steps + 1
                      << " frames match the window; the furthest any pixel strayed from the "
                         "window's round it: "
                      << worst_passed << " (allowed " << kEnginesDiffer << ")\n";
  return 0;
}

// How far apart two images of one size are on the whole: the mean difference of their channels.
double MeanDifference(const QImage& one, const QImage& other) {
  const QImage a = one.convertToFormat(QImage::Format_RGB32);
  const QImage b = other.convertToFormat(QImage::Format_RGB32);
  double total = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      for (const int shift : {0, 8, 16})
        total += std::abs(static_cast<int>(a.pixel(x, y) >> shift & 0xff) -
                          static_cast<int>(b.pixel(x, y) >> shift & 0xff));
    }
  }
  return total / (3.0 * a.width() * a.height());
}

// The sides a page once carried its pictures at, scaling them to every other size.
constexpr int kSheetSides[] = {50, 100, 200};

// Whether the square in `path` shows the picture named `name` drawn at `side` device pixels: as
// the window draws it at that size, allowing for the engines (FindStrays), and nearer to that on
// the whole than to the same picture drawn at any of the sizes a page once carried and scaled to
// `side`, which the neighbourhood's allowance alone would let pass (a scaled picture is blurred,
// not misplaced).
int CheckPicture(const QString& name, int side, const QString& path) {
  const auto facts = std::find_if(kPictureFacts.begin(), kPictureFacts.end(), [&](const auto& f) {
    return name == QLatin1String(f.name.data(), static_cast<qsizetype>(f.name.size()));
  });
  const QImage shown(path);
  if (facts == kPictureFacts.end() || side < 1 || shown.isNull()) {
    QTextStream(stderr) << "web_check: no picture " << name << " at " << side << " or no image "
                        << path << "\n";
    return 2;
  }
  const QImage drawn = RenderPictureImage(facts->picture, side);
  if (shown.size() != drawn.size()) {
    QTextStream(stderr) << "web_check: the square is " << shown.width() << " x " << shown.height()
                        << " pixels, not " << side << " x " << side << "\n";
    return 1;
  }
  const Strays strays = FindStrays(shown, drawn, drawn.rect(), kEnginesDiffer);
  if (strays.pixels > 0) {
    QTextStream(stderr) << "web_check: the square is not " << name << " drawn at " << side
                        << " device pixels: " << Describe(strays, drawn.rect()) << "\n";
    return 1;
  }
  const double apart = MeanDifference(shown, drawn);
  for (const int other : kSheetSides) {
    if (other == side) continue;
    const QImage scaled = RenderPictureImage(facts->picture, other)
                              .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (const double from_other = MeanDifference(shown, scaled); from_other <= apart) {
      QTextStream(stderr) << "web_check: the square is " << name << " drawn at " << other
                          << " device pixels and scaled to " << side << ", not drawn at " << side
                          << ": it differs by " << from_other << " on the whole from that, by "
                          << apart << " from the window's drawing at " << side << "\n";
      return 1;
    }
  }
  QTextStream(stdout) << "web_check: " << name << " at " << side << " device pixels, " << apart
                      << " apart on the whole; the furthest any pixel strayed: " << strays.worst
                      << "\n";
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
  if (args.size() == 4 && args.first() == "picture")
    return plimo::CheckPicture(args[1], args[2].toInt(), args[3]);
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
                         "       web_check picture NAME SIDE SQUARE.png\n"
                         "       web_check compare SEED FOLDER [CLICKS] [keys]\n";
  return 2;
}
