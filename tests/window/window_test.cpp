// SPDX-License-Identifier: MIT
// Tests of the main window as a player meets it: real mouse and key events, and the pixels the
// window then shows, cell by cell. Run on Qt's offscreen platform, once at the normal pixel ratio
// and once at twice that.
#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <tuple>
#include <vector>

#include "accessible.h"
#include "arrow_walk.h"
#include "image_checks.h"
#include "invariant.h"
#include "key_names.h"
#include "layout.h"
#include "pictures.h"
#include "plimo_main.h"
#include "still_window.h"
#include "whole_game.h"

namespace plimo {
namespace {

using test_support::StillWindow;
using test_support::Tick;

// Records the regions the window repaints.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// What differs between the window's pixels in `rect` and `picture` drawn at the window's pixel
// ratio, with the keyboard cursor over it if asked, or with no picture a square of the window's
// background, naming the board cell if it is one; empty when nothing does.
QString Differences(PlimoMain& window, const QRect& rect, std::optional<Picture> picture = {},
                    bool cursor = false) {
  const QImage shown = window.grab(rect).toImage();
  QImage expected(shown.size(), QImage::Format_RGB32);
  expected.fill(QColor::fromRgb(kBackground));
  if (picture) expected = RenderPicture(*picture, window.devicePixelRatioF()).toImage();
  if (cursor) {
    QPainter painter(&expected);
    PaintCursor(painter);
  }
  const QString differences = test_support::ComparePixels(shown, expected).message;
  const std::optional<CellIndex> cell = layout::BoardCellAt(rect.center());
  return differences.isEmpty() || !cell ? differences
                                        : QString("cell %1: ").arg(*cell) + differences;
}

void Click(PlimoMain& window, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(&window, button, Qt::NoModifier, at);
}

void ClickCell(PlimoMain& window, CellIndex cell) {
  Click(window, layout::BoardCellRect(cell).center());
}

// A key typed into the window as the desktop delivers it: to the window, which hands it to the
// widget with the keyboard focus.
void Type(PlimoMain& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(window.windowHandle(), key, modifiers);
}

// Walks the keyboard cursor to `cell` with the arrow keys.
void WalkTo(PlimoMain& window, CellIndex cell) {
  for (const std::string_view arrow : test_support::ArrowWalk(window.Cursor(), cell))
    Type(window, *QtKey(arrow));
}

// Whether every board cell shows its picture, with the cursor over `cursor` alone, and if not
// what differs.
QString BoardDifferences(PlimoMain& window, std::optional<CellIndex> cursor) {
  for (CellIndex i = 0; i < kCellCount; ++i) {
    const QString differences = Differences(window, layout::BoardCellRect(i),
                                            *window.front().LookOf(i).picture, cursor == i);
    if (!differences.isEmpty()) return differences;
  }
  return {};
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 public:
  // Run by QTEST_MAIN before anything else, as the program's main installs it before its window.
  static void initMain() { InstallAccessibility(); }

 private:
  std::unique_ptr<PlimoMain> window_;

 private slots:
  void init() {
    window_ = StillWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() { window_.reset(); }

  // The window is titled Form1, has a fixed 548 x 414 client area, and blinks on a 250 ms timer
  // that starts with the window and whose ticks reach the blink.
  void windowShapeAndTimer() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(window_->size(), QSize(548, 414));
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QCOMPARE(window_->BlinkTimer().interval(), 250);

    // The fixture's window has its timer stopped; this one keeps its own running. Its first tick
    // turns the blink, however long the machine takes to deliver it.
    PlimoMain running;
    QVERIFY(running.BlinkTimer().isActive());
    const auto green_shown = [&running] {
      return running.front().LookOf(geometry::PanelSquare(Player::Green)).picture.has_value();
    };
    const bool shown = green_shown();
    QSignalSpy ticks(&running.BlinkTimer(), &QTimer::timeout);
    QVERIFY(ticks.wait(60000));
    QCOMPARE(green_shown(), !shown);
  }

  // The window carries the game's icon, the green pawn cut out of its black square: at every size
  // the window offers, fully transparent corners, an opaque green middle, and drawn over black
  // exactly the board's picture, so the ring's edge fades out rather than into a dark fringe.
  void windowIconIsTheGreenPawn() {
    QTRY_VERIFY(!window_->windowIcon().isNull());  // it goes on after the first frame
    const QIcon icon = window_->windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY(!sizes.isEmpty());
    for (const QSize& size : sizes) {
      const QImage image = icon.pixmap(size, 1.0).toImage();
      QCOMPARE(test_support::IconProblem(image, size.width()), QString());

      QImage overBlack(size, QImage::Format_RGB32);
      overBlack.fill(Qt::black);
      QPainter(&overBlack).drawImage(0, 0, image);
      const qreal ratio = static_cast<qreal>(size.width()) / geometry::kSquareSide;
      const QImage picture = RenderPicture(Picture::PawnGreen, ratio).toImage();
      QCOMPARE(test_support::ComparePixels(overBlack, picture, 2).message, QString());
    }
  }

  // At the start every board cell shows its starting picture, the turn panel shows the four
  // pawns, and the side of the window below the panel shows only the background, square by square.
  void startingPicture() {
    for (CellIndex i = 0; i < kCellCount; ++i) {
      QCOMPARE(Differences(*window_, layout::BoardCellRect(i), window_->front().LookOf(i).picture),
               QString());
    }
    for (const Player player : kPlayers) {
      QCOMPARE(Differences(*window_, layout::PanelRect(player), PawnPicture(player, false)),
               QString());
    }
    for (int y = 134; y + geometry::kSquareSide <= geometry::kClientHeight; y += 50) {
      for (const int x : {426, 476})
        QCOMPARE(Differences(*window_, QRect(x, y, 50, 50), std::nullopt), QString());
    }
  }

  // Clicking a pawn shows the landing rings; clicking a ringed cell makes the move, which shows
  // at once, together with the next player's movable pawn. Dragging the pawn onto the cell makes
  // the same move.
  void clickMakesTheMove_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("startAfter");
    QTest::addColumn<bool>("dragged");  // the pawn dragged onto the cell rather than two clicks
    QTest::newRow("clone") << 8 << static_cast<int>(Picture::PawnGreen) << false;
    QTest::newRow("jump") << 16 << static_cast<int>(Picture::Spot) << false;
    QTest::newRow("clone by a drag") << 8 << static_cast<int>(Picture::PawnGreen) << true;
    QTest::newRow("jump by a drag") << 16 << static_cast<int>(Picture::Spot) << true;
  }
  void clickMakesTheMove() {
    QFETCH(int, target);
    QFETCH(int, startAfter);
    QFETCH(bool, dragged);
    const QPoint to = layout::BoardCellRect(static_cast<CellIndex>(target)).center();
    if (dragged) {
      QTest::mousePress(window_.get(), Qt::LeftButton, Qt::NoModifier,
                        layout::BoardCellRect(0).center());
      QTest::mouseMove(window_.get(), to);
      QTest::mouseRelease(window_.get(), Qt::LeftButton, Qt::NoModifier, to);
    } else {
      ClickCell(*window_, 0);
      for (CellIndex cell : {1, 8, 16})
        QCOMPARE(Differences(*window_, layout::BoardCellRect(cell), Picture::Landing), QString());
      QCOMPARE(Differences(*window_, layout::BoardCellRect(17), Picture::Spot), QString());
      ClickCell(*window_, static_cast<CellIndex>(target));
    }

    QCOMPARE(window_->game().ToMove(), Player::Blue);
    QCOMPARE(Differences(*window_, layout::BoardCellRect(0), static_cast<Picture>(startAfter)),
             QString());
    QCOMPARE(Differences(*window_, layout::BoardCellRect(target), Picture::PawnGreen), QString());
    QCOMPARE(Differences(*window_, layout::BoardCellRect(1), Picture::Spot), QString());
    QCOMPARE(Differences(*window_, layout::BoardCellRect(6), Picture::MovableBlue), QString());
    QCOMPARE(CheckInvariant(window_->game()), std::string());
  }

  // Clicks anywhere but on an own pawn or a ringed cell change nothing on screen or in the game:
  // the turn panel, the side below it, the background, other pawns, the hole, a right click,
  // and a press on one cell released on another, unless it drags a pawn of green's onto a cell it
  // can land on.
  void otherClicksChangeNothing_data() {
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("button");
    const auto centre = [](CellIndex cell) { return layout::BoardCellRect(cell).center(); };
    const auto panel = [](Player player) { return layout::PanelRect(player).center(); };
    const QPoint below_panel(451, 308);
    const int left = Qt::LeftButton;
    for (bool picked : {false, true}) {
      const char* p = picked ? " (pawn picked)" : "";
      const auto row = [&](const char* what) -> QTestData& {
        return QTest::newRow(qPrintable(QString::fromLatin1(what) + QString::fromLatin1(p)))
               << picked;
      };
      row("turn panel") << panel(Player::Blue) << panel(Player::Blue) << left;
      row("below the turn panel") << below_panel << below_panel << left;
      row("background") << QPoint(10, 10) << QPoint(10, 10) << left;
      row("board edge") << QPoint(376, 200) << QPoint(376, 200) << left;
      row("blue pawn") << centre(6) << centre(6) << left;
      row("hole") << centre(24) << centre(24) << left;
      row("far cell") << centre(40) << centre(40) << left;
      row("right click on ringed cell") << centre(8) << centre(8) << int(Qt::RightButton);
      row("drag to ringed cell") << centre(9) << centre(8) << left;
      row("drag of blue's pawn") << centre(6) << centre(5) << left;
      row("drag of green's pawn out of reach") << centre(0) << centre(3) << left;
      row("drag of green's pawn off the board") << centre(0) << QPoint(10, 10) << left;
    }
  }
  void otherClicksChangeNothing() {
    QFETCH(bool, picked);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, button);
    if (picked) ClickCell(*window_, 0);
    const Game before = window_->game();
    const QImage shown = window_->grab().toImage();
    const auto mouse_button = static_cast<Qt::MouseButton>(button);
    QTest::mousePress(window_.get(), mouse_button, Qt::NoModifier, press);
    QTest::mouseRelease(window_.get(), mouse_button, Qt::NoModifier, release);
    QVERIFY(window_->game() == before);
    QCOMPARE(test_support::ComparePixels(window_->grab().toImage(), shown).message, QString());
  }

  // The board has the keyboard focus as soon as the window is up.
  void boardHasTheFocus() {
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(QApplication::focusWidget(), window_.get());
    QCOMPARE(window_->Cursor(), CellIndex{0});
    QVERIFY(!window_->CursorShown());
  }

  // Arrows move the cursor one cell and stop at the edges; Tab and Shift+Tab go to the next and
  // previous cell by index, round from 48 to 0 and back; the keypad's arrows are arrows too. Any
  // other key, or an arrow held with Ctrl or Alt, neither moves nor shows the cursor.
  void cursorKeys_data() {
    QTest::addColumn<QList<int>>("keys");  // key codes, with the modifiers or'ed in
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("shown");
    const int shift = Qt::ShiftModifier, pad = Qt::KeypadModifier, ctrl = Qt::ControlModifier;
    QTest::newRow("right") << QList<int>{Qt::Key_Right} << 1 << true;
    QTest::newRow("left at the edge") << QList<int>{Qt::Key_Left} << 0 << true;
    QTest::newRow("up at the edge") << QList<int>{Qt::Key_Up} << 0 << true;
    QTest::newRow("down") << QList<int>{Qt::Key_Down} << 7 << true;
    QTest::newRow("keypad down") << QList<int>{Qt::Key_Down + pad} << 7 << true;
    QTest::newRow("right along the top to the corner") << QList<int>(8, Qt::Key_Right) << 6 << true;
    QTest::newRow("down the left side to the corner") << QList<int>(8, Qt::Key_Down) << 42 << true;
    QTest::newRow("right at the end of a row stays")
        << (QList<int>(6, Qt::Key_Down) + QList<int>(9, Qt::Key_Right)) << 48 << true;
    QTest::newRow("tab") << QList<int>{Qt::Key_Tab, Qt::Key_Tab} << 2 << true;
    QTest::newRow("tab to the next row")
        << (QList<int>(6, Qt::Key_Right) << Qt::Key_Tab) << 7 << true;
    QTest::newRow("shift+tab wraps to 48") << QList<int>{Qt::Key_Tab + shift} << 48 << true;
    QTest::newRow("backtab wraps to 48") << QList<int>{Qt::Key_Backtab + shift} << 48 << true;
    QTest::newRow("tab wraps to 0")
        << QList<int>{Qt::Key_Backtab + shift, Qt::Key_Tab} << 0 << true;
    QTest::newRow("other keys") << QList<int>{Qt::Key_A,    Qt::Key_Escape, Qt::Key_F1,   Qt::Key_5,
                                              Qt::Key_Home, Qt::Key_Delete, Qt::Key_Shift}
                                << 0 << false;
    QTest::newRow("arrows and space with ctrl, alt or shift")
        << QList<int>{Qt::Key_Right + ctrl, Qt::Key_Down + int(Qt::AltModifier),
                      Qt::Key_Space + ctrl, Qt::Key_Right + shift}
        << 0 << false;
  }
  void cursorKeys() {
    QFETCH(QList<int>, keys);
    QFETCH(int, cursor);
    QFETCH(bool, shown);
    const Game before = window_->game();
    for (int key : keys) {
      Type(*window_, static_cast<Qt::Key>(key & ~Qt::KeyboardModifierMask),
           Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    }
    QCOMPARE(window_->Cursor(), CellIndex(cursor));
    QCOMPARE(window_->CursorShown(), shown);
    QVERIFY(window_->game() == before);
  }

  // A held key acts again each time the desktop repeats it.
  void heldKeysRepeat() {
    for (bool repeat : {false, true, true}) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), repeat);
      QApplication::sendEvent(window_.get(), &press);
    }
    QCOMPARE(window_->Cursor(), CellIndex{21});
  }

  // With no key typed the window shows no cursor (the starting picture above is exactly the
  // pictures). After a key the cursor shows over exactly its cell, on every kind of picture; a
  // mouse press anywhere hides it again and leaves every pixel as it was before the first key.
  void cursorShowsUntilMousePress() {
    Type(*window_, Qt::Key_Space);  // picks green's pawn: the landing rings appear
    QCOMPARE(BoardDifferences(*window_, 0), QString());
    for (CellIndex cell : {CellIndex{8}, CellIndex{24}, CellIndex{17}, CellIndex{6}}) {
      WalkTo(*window_, cell);  // a landing ring, the hole, an empty cell, blue's pawn
      QCOMPARE(BoardDifferences(*window_, cell), QString());
    }
    WalkTo(*window_, 8);
    Type(*window_, Qt::Key_Return);  // green clones: blue's pawn has its movable ring
    WalkTo(*window_, 6);
    QCOMPARE(window_->front().LookOf(6).picture, std::optional(Picture::MovableBlue));
    QCOMPARE(BoardDifferences(*window_, 6), QString());

    QTest::mousePress(window_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(!window_->CursorShown());
    QCOMPARE(BoardDifferences(*window_, std::nullopt), QString());
    QTest::mouseRelease(window_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ClickCell(*window_, 6);  // a mouse click still acts as ever
    QCOMPARE(window_->game().Picked(), CellIndex{6});
    QCOMPARE(window_->Cursor(), CellIndex{6});  // the cursor stays where it was, hidden

    const std::unique_ptr<PlimoMain> fresh = StillWindow();
    fresh->show();
    QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
    const QImage untyped = fresh->grab().toImage();
    Type(*fresh, Qt::Key_Right);
    QTest::mouseClick(fresh.get(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(test_support::ComparePixels(fresh->grab().toImage(), untyped).message, QString());
  }

  // Whole seeded games played by keys alone, the cursor walked to each cell with the arrows and
  // then Space, Return or the keypad's Enter, go through the same game states, action by action,
  // as the same games clicked with the mouse.
  void keysPlayAsTheMouseDoes() {
    for (unsigned seed : {1u, 2u, 3u}) {
      PlimoMain& keys = *window_;
      const std::unique_ptr<PlimoMain> still = StillWindow();
      PlimoMain& mouse = *still;
      mouse.show();
      QVERIFY(QTest::qWaitForWindowExposed(&mouse));
      std::mt19937 random(seed);
      int actions = 0;
      while (mouse.game().AnyoneCanMove()) {
        const int cell = test_support::RandomClick(mouse.game(), random);
        if (!IsCellIndex(cell)) continue;
        ClickCell(mouse, static_cast<CellIndex>(cell));
        WalkTo(keys, static_cast<CellIndex>(cell));
        QCOMPARE(keys.Cursor(), CellIndex(cell));
        const Qt::Key act[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
        Type(keys, act[actions % 3], actions % 3 == 2 ? Qt::KeypadModifier : Qt::NoModifier);
        ++actions;
        QVERIFY2(
            keys.game() == mouse.game(),
            qPrintable(QString("seed %1, action %2, cell %3").arg(seed).arg(actions).arg(cell)));
      }
      QVERIFY(actions > 100);
      QCOMPARE(BoardDifferences(keys, keys.Cursor()), QString());
      window_ = StillWindow();
      window_->show();
      QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
  }

  // The accessible tree asked in-process, as the screen-reader test asks it over AT-SPI: a press
  // on a cell is a click on it, and the names follow, every cell's and the turn panel's what the
  // front end says after each press. Closing the window takes the tree with it, which the
  // sanitizer build checks for double frees and leaks.
  void accessibleTreeGoesWithTheWindow() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_.get());
    QAccessibleInterface* board = window->child(0);
    QCOMPARE(board->childCount(), kCellCount);
    QCOMPARE(board->tableInterface()->cellAt(1, 2), board->child(9));
    const auto press = [board](CellIndex cell) {
      board->child(cell)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    press(0);
    QCOMPARE(window_->game().Picked(), CellIndex{0});
    QCOMPARE(board->child(9)->text(QAccessible::Name),
             QStringLiteral("row 2, column 3: jump here"));
    QCOMPARE(window->child(1)->text(QAccessible::Name), QStringLiteral("Green to play"));
    press(8);
    QCOMPARE(window->child(1)->text(QAccessible::Name), QStringLiteral("Blue to play"));
    press(6);
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
      QCOMPARE(board->child(cell)->text(QAccessible::Name),
               QString::fromStdString(window_->front().CellName(cell)));
    }
    window_.reset();
  }

  // With a screen reader listening, Qt describes a window the moment it tells of a change, even
  // while it is being built (its title, in its constructor), and keeps that description for good.
  // Asked at that moment, as Qt asks, the description is already the game's, a board of cells
  // beside the turn panel and the message line: the window's accessible board gives it to Qt
  // before the constructor's body runs.
  void describedAsTheGameFromItsFirstChange() {
    struct Reader : QObject {
      QAccessibleInterface* described = nullptr;
      bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange && qobject_cast<PlimoMain*>(object) &&
            !described)
          described = QAccessible::queryAccessibleInterface(object);
        return false;
      }
    } reader;
    QApplication::instance()->installEventFilter(&reader);
    const std::unique_ptr<PlimoMain> built = StillWindow();
    QApplication::instance()->removeEventFilter(&reader);
    QVERIFY(reader.described);  // it told of a change while being built
    QCOMPARE(QAccessible::queryAccessibleInterface(built.get()), reader.described);
    QCOMPARE(reader.described->childCount(), 3);
    QVERIFY(reader.described->child(0)->tableInterface());
    QCOMPARE(reader.described->child(0)->childCount(), kCellCount);
    QCOMPARE(reader.described->child(1)->text(QAccessible::Name), QStringLiteral("Green to play"));
  }

  // Each tick hides or shows the current player's picture in the turn panel, and nothing else.
  void currentPlayerBlinks() {
    const QRect green = layout::PanelRect(Player::Green);
    const QRect blue = layout::PanelRect(Player::Blue);
    for (bool shown : {false, true, false}) {
      QVERIFY(Tick(*window_));
      QCOMPARE(window_->front().LookOf(geometry::PanelSquare(Player::Green)).picture.has_value(),
               shown);
      QCOMPARE(
          Differences(*window_, green, shown ? std::optional(Picture::PawnGreen) : std::nullopt),
          QString());
      QCOMPARE(Differences(*window_, blue, Picture::PawnBlue), QString());
    }
  }

  // A tick repaints only the blinking square; a click repaints only the cells that changed, a
  // key only the cells the cursor leaves and enters.
  void repaintsOnlyWhatChanged() {
    PaintRecorder recorder(window_.get());
    QVERIFY(Tick(*window_));
    QTRY_VERIFY(!recorder.painted.isEmpty());
    QCOMPARE(recorder.painted, QRegion(layout::PanelRect(Player::Green)));

    recorder.painted = QRegion();
    ClickCell(*window_, 0);
    QTRY_VERIFY(!recorder.painted.isEmpty());
    QRegion landing;
    for (CellIndex cell : {1, 2, 7, 8, 9, 14, 15, 16})
      landing += layout::BoardCellRect(cell);
    QCOMPARE(recorder.painted, landing);

    // Losing and regaining the focus shows nowhere, so it repaints nothing.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    recorder.painted = QRegion();
    window_->clearFocus();
    window_->setFocus();
    QTest::qWait(100);
    QCOMPARE(recorder.painted, QRegion());

    // The first key shows the cursor on the cell it enters; after that the cursor repaints the
    // cell it leaves and the one it enters.
    for (const auto& [key, cells] : {std::pair(Qt::Key_Right, std::vector<CellIndex>{1}),
                                     std::pair(Qt::Key_Down, std::vector<CellIndex>{1, 8})}) {
      recorder.painted = QRegion();
      Type(*window_, key);
      QTRY_VERIFY(!recorder.painted.isEmpty());
      QRegion expected;
      for (CellIndex cell : cells)
        expected += layout::BoardCellRect(cell);
      QCOMPARE(recorder.painted, expected);
    }
  }
};

}  // namespace plimo

QTEST_MAIN(plimo::WindowTest)
#include "window_test.moc"
