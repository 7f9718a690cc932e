// SPDX-License-Identifier: MIT
// Pins that every player tells the four players' pawns apart, as the pictures are drawn: by colour
// in normal vision and under protanopia, deuteranopia and tritanopia, by the mark cut into each
// pawn in greyscale, and that each pawn stands out from the black around it; and that every other
// mark stands out from what it lies on and from its plain form by lightness as well as hue.
#include <QTest>
#include <array>

#include "colour_vision.h"
#include "pictures.h"

namespace cv = plimo::colour_vision;

class ColoursTest : public QObject {
  Q_OBJECT

 private slots:
  void differenceMatchesPublishedPairs_data();
  void differenceMatchesPublishedPairs();
  void pawnsStayApartInEveryVision_data();
  void pawnsStayApartInEveryVision();
  void marksStandApartInEveryVision_data();
  void marksStandApartInEveryVision();
};

void ColoursTest::differenceMatchesPublishedPairs_data() {
  QTest::addColumn<double>("l1");
  QTest::addColumn<double>("a1");
  QTest::addColumn<double>("b1");
  QTest::addColumn<double>("l2");
  QTest::addColumn<double>("a2");
  QTest::addColumn<double>("b2");
  QTest::addColumn<double>("difference");
  // Pairs from the test data Sharma, Wu and Dalal (2005) publish with the formula: blues, a grey
  // against a colour, hues across the 0/360 wrap, and nearly equal greens.
  QTest::newRow("1") << 50.0 << 2.6772 << -79.7751 << 50.0 << 0.0 << -82.7485 << 2.0425;
  QTest::newRow("7") << 50.0 << 0.0 << 0.0 << 50.0 << -1.0 << 2.0 << 2.3669;
  QTest::newRow("17") << 50.0 << 2.5 << 0.0 << 73.0 << 25.0 << -18.0 << 27.1492;
  QTest::newRow("18") << 50.0 << 2.5 << 0.0 << 61.0 << -5.0 << 29.0 << 22.8977;
  QTest::newRow("19") << 50.0 << 2.5 << 0.0 << 56.0 << -27.0 << -3.0 << 31.9030;
  QTest::newRow("20") << 50.0 << 2.5 << 0.0 << 58.0 << 24.0 << 15.0 << 19.4535;
  QTest::newRow("25") << 60.2574 << -34.0099 << 36.2677 << 60.4626 << -34.1751 << 39.4387 << 1.2644;
}

void ColoursTest::differenceMatchesPublishedPairs() {
  // The colour difference the pawns are judged by is CIEDE2000 as published, in both orders.
  QFETCH(double, l1);
  QFETCH(double, a1);
  QFETCH(double, b1);
  QFETCH(double, l2);
  QFETCH(double, a2);
  QFETCH(double, b2);
  QFETCH(double, difference);
  const cv::Lab first{l1, a1, b1}, second{l2, a2, b2};
  QVERIFY2(std::abs(cv::Ciede2000(first, second) - difference) < 5e-5,
           QByteArray::number(cv::Ciede2000(first, second), 'f', 5));
  QVERIFY2(std::abs(cv::Ciede2000(second, first) - difference) < 5e-5,
           QByteArray::number(cv::Ciede2000(second, first), 'f', 5));
}

void ColoursTest::pawnsStayApartInEveryVision_data() {
  QTest::addColumn<qreal>("ratio");
  QTest::newRow("1") << 1.0;
  QTest::newRow("1.5") << 1.5;
  QTest::newRow("2") << 2.0;
  QTest::newRow("3") << 3.0;
}

void ColoursTest::pawnsStayApartInEveryVision() {
  // On the four pawn pictures as the window draws them at this ratio: every two pawns' bodies
  // differ by a CIEDE2000 of 12 or more in normal vision and under each deficiency; in greyscale
  // their marks differ over a clear part of the ball (two pips against three differ by one pip,
  // about 3 %); and in every vision each body stands out from the black around it by 3:1 or more.
  QFETCH(qreal, ratio);
  const cv::PawnTable table = cv::Measure(cv::RenderPawns(ratio));
  const std::array<QString, 4> names = cv::PlayerNames();
  qInfo().noquote() << "\n" << cv::Markdown(table, names);

  for (std::size_t v = 0; v < cv::kVisions.size(); ++v) {
    const QByteArray vision = cv::NameOf(cv::kVisions[v]);
    for (std::size_t p = 0; p < cv::kPairs.size(); ++p) {
      const QByteArray pair = names[static_cast<std::size_t>(cv::kPairs[p].first)].toLatin1() +
                              " / " +
                              names[static_cast<std::size_t>(cv::kPairs[p].second)].toLatin1();
      if (cv::kVisions[v] != cv::Vision::Greyscale) {
        QVERIFY2(table.difference[v][p] >= 12.0,
                 vision + ", " + pair + ": " + QByteArray::number(table.difference[v][p], 'f', 1));
      } else {
        QVERIFY2(table.mark_difference[p] >= 0.02,
                 "marks of " + pair + ": " + QByteArray::number(table.mark_difference[p], 'f', 3));
      }
    }
    for (std::size_t i = 0; i < table.pawns.size(); ++i) {
      QVERIFY2(table.contrast[v][i] >= 3.0, vision + ", " + names[i].toLatin1() + ": " +
                                                QByteArray::number(table.contrast[v][i], 'f', 2));
    }
  }
}

void ColoursTest::marksStandApartInEveryVision_data() {
  QTest::addColumn<qreal>("ratio");
  QTest::newRow("1") << 1.0;
  QTest::newRow("2") << 2.0;
}

void ColoursTest::marksStandApartInEveryVision() {
  // Every mark a player reads (a movable pawn's ring, a landing cell's ring, the plain ring, the
  // hole, the cursor, the turn panel's blink and its steady mark) stands 3:1 or more from what it
  // lies on, 3:1 or more from its plain form (the hole, a shape of its own, excepted), and differs
  // from its plain form by a CIEDE2000 of 12 or more in every vision, greyscale included.
  QFETCH(qreal, ratio);
  const std::vector<cv::MarkLook> marks = cv::MeasureMarks(ratio);
  qInfo().noquote() << "\n" << cv::MarksMarkdown(marks);
  QCOMPARE(marks.size(), plimo::kPlayers.size() + 6);  // the four movable rings and six more
  for (const cv::MarkLook& mark : marks) {
    const QByteArray name = mark.name.toLatin1();
    const cv::MarkFigures figures = cv::FiguresOf(mark);
    QVERIFY2(figures.on_ground >= 3.0,
             name + " on its ground: " + QByteArray::number(figures.on_ground, 'f', 2));
    if (mark.name != QStringLiteral("Hole")) {
      QVERIFY2(figures.from_plain >= 3.0,
               name + " from its plain form: " + QByteArray::number(figures.from_plain, 'f', 2));
    }
    for (std::size_t v = 0; v < cv::kVisions.size(); ++v) {
      QVERIFY2(figures.difference[v] >= 12.0,
               name + ", " + cv::NameOf(cv::kVisions[v]) + ": " +
                   QByteArray::number(figures.difference[v], 'f', 1));
    }
  }
}

QTEST_MAIN(ColoursTest)
#include "colours_test.moc"
