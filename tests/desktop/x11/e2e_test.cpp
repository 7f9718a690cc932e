// SPDX-License-Identifier: MIT
// The real program on a real X server: the plimo binary on the Xvfb display xvfb-run gives the test
// (tests/CMakeLists.txt), mouse clicks sent with xdotool, and its window grabbed from the server
// through Qt and compared cell by cell with the game's pictures.
// It also puts the window through what a person can do to it: clicks as fast as the mouse sends
// them, clicks while the indicator ticks, and closing the window in mid-game.
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "image_checks.h"
#include "layout.h"
#include "pictures.h"

namespace plimo {

class EndToEnd : public QObject {
  Q_OBJECT

 private:
  QProcess game_;
  QTemporaryDir runtime_dir_;
  QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
  QString window_;

  // Runs a helper program on the test display and returns what it printed.
  QByteArray Run(const QString& program, const QStringList& arguments, bool* ok = nullptr) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(20000);
    const bool success =
        finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (ok != nullptr) *ok = success;
    if (!success) qWarning() << program << arguments << process.readAllStandardError();
    return process.readAllStandardOutput();
  }

  // The window's pixels as the X server holds them.
  QImage Screenshot() {
    return QGuiApplication::primaryScreen()
        ->grabWindow(window_.toULongLong())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  // What differs between the screenshot's pixels in `rect` and `picture`; empty when nothing
  // does.
  static QString Differences(const QImage& screenshot, const QRect& rect, Picture picture) {
    return test_support::ComparePixels(screenshot.copy(rect), RenderPicture(picture, 1.0).toImage())
        .message;
  }

  // Waits until the window shows every (cell, picture) pair; repainting takes a moment after a
  // click reaches the program.
  bool WaitUntilShown(const std::vector<std::pair<CellIndex, Picture>>& expected) {
    QElapsedTimer waited;
    waited.start();
    QString unlike;
    while (waited.elapsed() < 10000) {
      const QImage screenshot = Screenshot();
      unlike.clear();
      for (const auto& [cell, picture] : expected) {
        const QString differences = Differences(screenshot, layout::BoardCellRect(cell), picture);
        if (!differences.isEmpty()) unlike += QStringLiteral("\ncell %1: ").arg(cell) + differences;
      }
      if (unlike.isEmpty()) return true;
      QTest::qWait(50);
    }
    Screenshot().save(QDir::temp().filePath("plimo-e2e-last.png"));
    qWarning().noquote() << "screenshot of the last try:"
                         << QDir::temp().filePath("plimo-e2e-last.png") << unlike;
    return false;
  }

  bool ClickCell(CellIndex cell, int repeat = 1, int delay_ms = 0) {
    const QPoint at = layout::BoardCellRect(cell).center();
    bool ok = false;
    Run("xdotool",
        {"mousemove", "--window", window_, QString::number(at.x()), QString::number(at.y()),
         "click", "--repeat", QString::number(repeat), "--delay", QString::number(delay_ms), "1"},
        &ok);
    return ok;
  }

 private slots:
  void initTestCase() {
    // The test reads the game's window from the same X display the game runs on.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(runtime_dir_.isValid());
    environment_.insert("XDG_RUNTIME_DIR", runtime_dir_.path());
  }

  void init() {
    cleanup();
    game_.setProcessEnvironment(environment_);
    game_.start(PLIMO_BINARY, {});
    QVERIFY2(game_.waitForStarted(10000), "plimo did not start");
    bool ok = false;
    window_ = QString::fromLatin1(
                  Run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Form1$"}, &ok))
                  .trimmed()
                  .section('\n', 0, 0);
    QVERIFY2(ok && !window_.isEmpty(), "the Form1 window did not appear");
    QVERIFY(WaitUntilShown({{0, Picture::PawnGreen},
                            {6, Picture::PawnBlue},
                            {24, Picture::Hole},
                            {42, Picture::PawnRed},
                            {48, Picture::PawnPurple},
                            {1, Picture::Spot}}));
  }

  void cleanup() {
    if (game_.state() != QProcess::NotRunning) {
      game_.kill();
      game_.waitForFinished(5000);
    }
  }

  // A pawn picked with the mouse shows its landing rings; a click on a ring one step away clones
  // the pawn and a click two steps away makes it jump, each showing on screen where it landed.
  void movesShowWhereTheyLand() {
    const QSize size = Screenshot().size();
    QCOMPARE(size, layout::kClientSize);

    QVERIFY(ClickCell(0));
    QVERIFY(WaitUntilShown({{1, Picture::Landing},
                            {8, Picture::Landing},
                            {16, Picture::Landing},
                            {17, Picture::Spot}}));
    QVERIFY(ClickCell(8));
    QVERIFY(WaitUntilShown({{0, Picture::PawnGreen},
                            {8, Picture::PawnGreen},
                            {1, Picture::Spot},
                            {6, Picture::MovableBlue}}));

    QVERIFY(ClickCell(6));
    QVERIFY(ClickCell(20));
    QVERIFY(WaitUntilShown(
        {{6, Picture::Spot}, {20, Picture::PawnBlue}, {48, Picture::MovablePurple}}));
  }

  // The current player's picture in the side panel blinks while the others stay.
  void indicatorBlinks() {
    const QRect green = layout::PanelRect(Player::Green);
    const QRect blue = layout::PanelRect(Player::Blue);
    bool seen_shown = false;
    bool seen_hidden = false;
    QElapsedTimer waited;
    waited.start();
    while (!(seen_shown && seen_hidden) && waited.elapsed() < 10000) {
      const QImage screenshot = Screenshot();
      QCOMPARE(Differences(screenshot, blue, Picture::PawnBlue), QString());
      const bool shown = Differences(screenshot, green, Picture::PawnGreen).isEmpty();
      seen_shown = seen_shown || shown;
      seen_hidden = seen_hidden || !shown;
      QTest::qWait(40);
    }
    QVERIFY(seen_shown);
    QVERIFY(seen_hidden);
  }

  // Bursts of clicks, as fast as xdotool sends them and spread over several ticks, are taken one
  // by one: picking and moving, then clicks that must be ignored, leave exactly one move made.
  void survivesFastClicksAndClicksDuringTicks() {
    QVERIFY(ClickCell(0, 30, 0));
    QVERIFY(ClickCell(8, 1, 0));
    QVERIFY(ClickCell(0, 30, 0));   // green's pawn, now out of turn
    QVERIFY(ClickCell(9, 60, 10));  // an empty cell nobody has picked, for 600 ms of ticks
    QVERIFY(WaitUntilShown({{0, Picture::PawnGreen},
                            {8, Picture::PawnGreen},
                            {9, Picture::Spot},
                            {6, Picture::MovableBlue}}));
    QCOMPARE(game_.state(), QProcess::Running);
  }

  // Closing the window in mid-game ends the program at once, cleanly and silently.
  void closesCleanlyInMidGame() {
    QVERIFY(ClickCell(0));
    QVERIFY(WaitUntilShown({{8, Picture::Landing}}));
    bool ok = false;
    Run(SEND_CLOSE_BINARY, {window_}, &ok);
    QVERIFY(ok);
    QVERIFY(game_.waitForFinished(10000));
    QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game_.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(game_.readAllStandardError()), QString());
    QCOMPARE(QString::fromLocal8Bit(game_.readAllStandardOutput()), QString());
  }
};

}  // namespace plimo

QTEST_MAIN(plimo::EndToEnd)
#include "e2e_test.moc"
