// SPDX-License-Identifier: MIT
// Tests of the main window as a player meets it: real mouse events at real pixel positions, and
// the pixels the window then shows, cell by cell. Run on Qt's offscreen platform, once at the
// normal pixel ratio and once at twice that.
#include <QIcon>
#include <QPainter>
#include <QRegion>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "image_checks.h"
#include "invariant.h"
#include "layout.h"
#include "pictures.h"
#include "plimo_main.h"

namespace plimo {
namespace {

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
// ratio, or with no picture a square of the window's background, naming the board cell if it is
// one; empty when nothing does.
QString Differences(PlimoMain& window, const QRect& rect, std::optional<Picture> picture = {}) {
  const QImage shown = window.grab(rect).toImage();
  QImage expected(shown.size(), QImage::Format_RGB32);
  expected.fill(window.palette().window().color());
  if (picture) expected = RenderPicture(*picture, window.devicePixelRatioF()).toImage();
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

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<PlimoMain> window_;

 private slots:
  void init() {
    window_ = std::make_unique<PlimoMain>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() { window_.reset(); }

  // The window is titled Form1, has a fixed 548 x 414 client area, and blinks on a 250 ms timer
  // that runs on the window's own thread.
  void windowShapeAndTimer() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(window_->size(), QSize(548, 414));
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QCOMPARE(window_->Timer1().interval(), 250);
    QVERIFY(window_->Timer1().isActive());
    QCOMPARE(window_->Timer1().thread(), window_->thread());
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
      const qreal ratio = static_cast<qreal>(size.width()) / kPictureSize;
      const QImage picture = RenderPicture(Picture::PawnGreen, ratio).toImage();
      QCOMPARE(test_support::ComparePixels(overBlack, picture, 2).message, QString());
    }
  }

  // At the start every board cell shows its starting picture, the turn panel shows the four
  // pawns, and the hidden holders' places show only the background.
  void startingPicture() {
    const Game& game = window_->game();
    for (CellIndex i = 0; i < kCellCount; ++i)
      QCOMPARE(Differences(*window_, layout::BoardCellRect(i), game.Board(i).Picture), QString());
    for (const PictureFacts& facts : kPictureFacts) {
      const QString differences =
          Differences(*window_, layout::HolderRect(facts.picture),
                      facts.pawn_holder ? std::optional(facts.picture) : std::nullopt);
      const QByteArray name(facts.name.data(), static_cast<qsizetype>(facts.name.size()));
      QVERIFY2(differences.isEmpty(), name + ": " + differences.toUtf8());
    }
  }

  // Clicking a pawn shows the landing rings; clicking a ringed cell makes the move, which shows
  // at once, together with the next player's movable pawn.
  void clickMakesTheMove_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("startAfter");
    QTest::newRow("clone") << 8 << static_cast<int>(Picture::PawnGreen);
    QTest::newRow("jump") << 16 << static_cast<int>(Picture::Spot);
  }
  void clickMakesTheMove() {
    QFETCH(int, target);
    QFETCH(int, startAfter);
    ClickCell(*window_, 0);
    for (CellIndex cell : {1, 8, 16})
      QCOMPARE(Differences(*window_, layout::BoardCellRect(cell), Picture::KeYiMove), QString());
    QCOMPARE(Differences(*window_, layout::BoardCellRect(17), Picture::Spot), QString());

    ClickCell(*window_, static_cast<CellIndex>(target));
    QCOMPARE(window_->game().Player, 2);
    QCOMPARE(Differences(*window_, layout::BoardCellRect(0), static_cast<Picture>(startAfter)),
             QString());
    QCOMPARE(Differences(*window_, layout::BoardCellRect(target), Picture::PawnGreen), QString());
    QCOMPARE(Differences(*window_, layout::BoardCellRect(1), Picture::Spot), QString());
    QCOMPARE(Differences(*window_, layout::BoardCellRect(6), Picture::KeYiBlue), QString());
    QCOMPARE(CheckInvariant(window_->game()), std::string());
  }

  // Clicks anywhere but on an own pawn or a ringed cell change nothing on screen or in the game:
  // the turn panel, hidden holders' places, the background, other pawns, the hole, a right click,
  // and a press on one cell released on another.
  void otherClicksChangeNothing_data() {
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("button");
    const auto centre = [](CellIndex cell) { return layout::BoardCellRect(cell).center(); };
    const auto holder = [](HolderName h) { return layout::HolderRect(h).center(); };
    const int left = Qt::LeftButton;
    for (bool picked : {false, true}) {
      const char* p = picked ? " (pawn picked)" : "";
      const auto row = [&](const char* what) -> QTestData& {
        return QTest::newRow(qPrintable(QString::fromLatin1(what) + QString::fromLatin1(p)))
               << picked;
      };
      row("turn panel") << holder(HolderName::PawnBlue) << holder(HolderName::PawnBlue) << left;
      row("hidden holder") << holder(HolderName::KeYiMove) << holder(HolderName::KeYiMove) << left;
      row("background") << QPoint(10, 10) << QPoint(10, 10) << left;
      row("board edge") << QPoint(376, 200) << QPoint(376, 200) << left;
      row("blue pawn") << centre(6) << centre(6) << left;
      row("hole") << centre(24) << centre(24) << left;
      row("far cell") << centre(40) << centre(40) << left;
      row("right click on ringed cell") << centre(8) << centre(8) << int(Qt::RightButton);
      row("drag to ringed cell") << centre(9) << centre(8) << left;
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

  // Each tick hides or shows the current player's picture in the turn panel, and nothing else.
  void currentPlayerBlinks() {
    QSignalSpy ticks(&window_->Timer1(), &QTimer::timeout);
    const QRect green = layout::HolderRect(HolderName::PawnGreen);
    const QRect blue = layout::HolderRect(HolderName::PawnBlue);
    for (bool shown : {false, true, false}) {
      QVERIFY(ticks.wait(2000));
      QCOMPARE(window_->game().HolderOf(HolderName::PawnGreen).Visible, shown);
      QCOMPARE(
          Differences(*window_, green, shown ? std::optional(Picture::PawnGreen) : std::nullopt),
          QString());
      QCOMPARE(Differences(*window_, blue, Picture::PawnBlue), QString());
    }
  }

  // A tick repaints only the blinking square; a click repaints only the cells that changed.
  void repaintsOnlyWhatChanged() {
    PaintRecorder recorder(window_.get());
    QSignalSpy ticks(&window_->Timer1(), &QTimer::timeout);
    QVERIFY(ticks.wait(2000));
    QTRY_VERIFY(!recorder.painted.isEmpty());
    QCOMPARE(recorder.painted, QRegion(layout::HolderRect(HolderName::PawnGreen)));

    window_->Timer1().stop();
    recorder.painted = QRegion();
    ClickCell(*window_, 0);
    QTRY_VERIFY(!recorder.painted.isEmpty());
    QRegion landing;
    for (CellIndex cell : {1, 2, 7, 8, 9, 14, 15, 16})
      landing += layout::BoardCellRect(cell);
    QCOMPARE(recorder.painted, landing);
  }
};

}  // namespace plimo

QTEST_MAIN(plimo::WindowTest)
#include "window_test.moc"
