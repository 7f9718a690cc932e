// SPDX-License-Identifier: MIT
// Checks the drawn pictures against how players are meant to see them: the shared lit, notched
// ring on black, the ring colour that marks a pawn as plain, movable or a cell as a landing spot,
// what sits inside the ring, and that the window gets crisp, cached pixmaps at any pixel ratio.
#include "pictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

Q_DECLARE_METATYPE(plimo::Picture)

namespace {

using plimo::Picture;

constexpr std::array<const char*, plimo::kPictureCount> kNames = {
    "PawnGreen",  "PawnBlue", "PawnPurple", "PawnRed", "KeYiGreen", "KeYiBlue",
    "KeYiPurple", "KeYiRed",  "KeYiMove",   "Spot",    "Hole",
};

const char* NameOf(Picture picture) {
  return kNames[static_cast<std::size_t>(picture)];
}

const QColor kOlive(148, 148, 0);
const QColor kGreen(0, 148, 0);
const QColor kBlue(0, 0, 148);
const QColor kPurple(148, 0, 148);
const QColor kRed(148, 0, 0);
const QColor kGrey(148, 148, 148);

QImage Render(Picture picture) {
  return plimo::RenderPicture(picture, 1.0).toImage().convertToFormat(QImage::Format_RGB32);
}

std::array<int, 3> Channels(QRgb pixel) {
  return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

int MaxChannel(QRgb pixel) {
  const auto c = Channels(pixel);
  return *std::max_element(c.begin(), c.end());
}

int MinChannel(QRgb pixel) {
  const auto c = Channels(pixel);
  return *std::min_element(c.begin(), c.end());
}

int Brightness(QRgb pixel) {
  return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

// Whether `pixel` has the hue of `base`: the channels that are lit in `base` are close to one
// another and well above the ones that are not.
bool HasHueOf(QRgb pixel, const QColor& base) {
  const auto c = Channels(pixel);
  const std::array<int, 3> b = {base.red(), base.green(), base.blue()};
  int on_min = 255, on_max = 0, off_max = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    if (b[i] > 0) {
      on_min = std::min(on_min, c[i]);
      on_max = std::max(on_max, c[i]);
    } else {
      off_max = std::max(off_max, c[i]);
    }
  }
  return on_max - on_min <= 16 && on_min - off_max >= 40;
}

QByteArray Describe(QRgb pixel) {
  return QByteArray::number(qRed(pixel)) + "," + QByteArray::number(qGreen(pixel)) + "," +
         QByteArray::number(qBlue(pixel));
}

// Distance of a pixel's centre from the picture's centre, in pixels at 1x.
double Radius(int x, int y) {
  return std::hypot(x + 0.5 - 25.0, y + 0.5 - 25.0);
}

// Pixels whose centres lie well inside the ring's inner edge.
bool InsideRing(int x, int y) {
  return Radius(x, y) < 19.0;
}

// Pixels that differ clearly, by more than a glance-level step in some channel.
int CountClearDifferences(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const auto p = Channels(a.pixel(x, y));
      const auto q = Channels(b.pixel(x, y));
      for (std::size_t i = 0; i < 3; ++i) {
        if (std::abs(p[i] - q[i]) > 48) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void frame_data();
  void frame();
  void ball_data();
  void ball();
  void markerKeepsPawnBall_data();
  void markerKeepsPawnBall();
  void hollow_data();
  void hollow();
  void landingDiffersFromSpotOnlyInRingAndCross();
  void hole();
  void picturesAreClearlyDistinct_data();
  void picturesAreClearlyDistinct();
  void renderFillsDevicePixels_data();
  void renderFillsDevicePixels();
  void paintsAtPainterOriginAndRestoresIt();
  void cacheRendersOncePerRatio();
};

void PicturesTest::frame_data() {
  QTest::addColumn<Picture>("picture");
  QTest::addColumn<QColor>("ring");
  const std::array<QColor, plimo::kPictureCount> rings = {
      kOlive, kOlive, kOlive, kOlive, kGreen, kBlue, kPurple, kRed, kGrey, kOlive, kOlive,
  };
  for (int i = 0; i < plimo::kPictureCount; ++i) {
    const auto picture = static_cast<Picture>(i);
    QTest::newRow(NameOf(picture)) << picture << rings[static_cast<std::size_t>(i)];
  }
}

void PicturesTest::frame() {
  // Every picture sits on black inside a ring of its state's colour, lit from the upper right and
  // notched dark on its four axes.
  QFETCH(Picture, picture);
  QFETCH(QColor, ring);
  const QImage image = Render(picture);
  QCOMPARE(image.size(), QSize(50, 50));

  for (const QPoint corner : {QPoint(0, 0), QPoint(49, 0), QPoint(0, 49), QPoint(49, 49),
                              QPoint(4, 4), QPoint(45, 4), QPoint(4, 45), QPoint(45, 45)}) {
    QVERIFY2(MaxChannel(image.pixel(corner)) == 0, Describe(image.pixel(corner)));
  }

  // The ring's middle on its four diagonals, away from the notches.
  const QPoint top_right(40, 9), top_left(9, 9), bottom_right(40, 40), bottom_left(9, 40);
  for (const QPoint point : {top_right, top_left, bottom_right, bottom_left}) {
    QVERIFY2(HasHueOf(image.pixel(point), ring), "at " + QByteArray::number(point.x()) + "," +
                                                     QByteArray::number(point.y()) + ": " +
                                                     Describe(image.pixel(point)));
  }
  QVERIFY2(Brightness(image.pixel(top_right)) > Brightness(image.pixel(bottom_left)) + 150,
           Describe(image.pixel(top_right)) + " vs " + Describe(image.pixel(bottom_left)));
  QVERIFY(Brightness(image.pixel(top_right)) > Brightness(image.pixel(top_left)));
  QVERIFY(Brightness(image.pixel(top_left)) > Brightness(image.pixel(bottom_left)));

  // The notches: both pixel columns (or rows) on each axis, across the ring's width.
  for (int depth : {1, 3}) {
    for (int across : {24, 25}) {
      for (const QPoint notch : {QPoint(across, depth), QPoint(across, 49 - depth),
                                 QPoint(depth, across), QPoint(49 - depth, across)}) {
        QVERIFY2(MaxChannel(image.pixel(notch)) <= 30, Describe(image.pixel(notch)));
      }
    }
  }
  // Beside a notch the ring carries on, so the notch is a short cut and not a gap.
  QVERIFY(MaxChannel(image.pixel(28, 2)) > 60);
  QVERIFY(MaxChannel(image.pixel(2, 21)) > 30);
}

void PicturesTest::ball_data() {
  QTest::addColumn<Picture>("picture");
  QTest::addColumn<QColor>("tint");
  QTest::newRow("PawnGreen") << Picture::PawnGreen << kGreen;
  QTest::newRow("PawnBlue") << Picture::PawnBlue << kBlue;
  QTest::newRow("PawnPurple") << Picture::PawnPurple << kPurple;
  QTest::newRow("PawnRed") << Picture::PawnRed << kRed;
  QTest::newRow("KeYiGreen") << Picture::KeYiGreen << kGreen;
  QTest::newRow("KeYiBlue") << Picture::KeYiBlue << kBlue;
  QTest::newRow("KeYiPurple") << Picture::KeYiPurple << kPurple;
  QTest::newRow("KeYiRed") << Picture::KeYiRed << kRed;
}

void PicturesTest::ball() {
  // A pawn is a ball of about 110 in its colour's channels at the middle, darker towards the
  // rim, with its white highlight up and to the right of the middle.
  QFETCH(Picture, picture);
  QFETCH(QColor, tint);
  const QImage image = Render(picture);
  const std::array<bool, 3> on = {tint.red() > 0, tint.green() > 0, tint.blue() > 0};

  for (const QPoint middle : {QPoint(24, 24), QPoint(25, 24), QPoint(24, 25), QPoint(25, 25)}) {
    const auto c = Channels(image.pixel(middle));
    for (std::size_t i = 0; i < 3; ++i) {
      if (on[i]) {
        QVERIFY2(std::abs(c[i] - 110) <= 12, Describe(image.pixel(middle)));
      } else {
        QVERIFY2(c[i] <= 12, Describe(image.pixel(middle)));
      }
    }
  }
  QVERIFY(HasHueOf(image.pixel(15, 35), tint));
  QVERIFY2(MaxChannel(image.pixel(15, 35)) < MaxChannel(image.pixel(25, 25)) - 25,
           Describe(image.pixel(15, 35)));

  QPoint brightest;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 50; ++x) {
      if (InsideRing(x, y) && Brightness(image.pixel(x, y)) > Brightness(image.pixel(brightest))) {
        brightest = QPoint(x, y);
      }
    }
  }
  QVERIFY2(MinChannel(image.pixel(brightest)) >= 220, Describe(image.pixel(brightest)));
  QVERIFY2(brightest.x() >= 27 && brightest.y() <= 22 && Radius(brightest.x(), brightest.y()) < 12,
           QByteArray::number(brightest.x()) + "," + QByteArray::number(brightest.y()));
}

void PicturesTest::markerKeepsPawnBall_data() {
  QTest::addColumn<Picture>("pawn");
  QTest::addColumn<Picture>("marker");
  QTest::newRow("green") << Picture::PawnGreen << Picture::KeYiGreen;
  QTest::newRow("blue") << Picture::PawnBlue << Picture::KeYiBlue;
  QTest::newRow("purple") << Picture::PawnPurple << Picture::KeYiPurple;
  QTest::newRow("red") << Picture::PawnRed << Picture::KeYiRed;
}

void PicturesTest::markerKeepsPawnBall() {
  // A movable pawn shows the very same ball as the plain pawn; only its ring changes.
  QFETCH(Picture, pawn);
  QFETCH(Picture, marker);
  const QImage plain = Render(pawn);
  const QImage movable = Render(marker);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 50; ++x) {
      if (InsideRing(x, y)) {
        QVERIFY2(plain.pixel(x, y) == movable.pixel(x, y),
                 QByteArray::number(x) + "," + QByteArray::number(y));
      }
    }
  }
}

void PicturesTest::hollow_data() {
  QTest::addColumn<Picture>("picture");
  QTest::addColumn<QColor>("cross");
  QTest::newRow("Spot") << Picture::Spot << kOlive;
  QTest::newRow("KeYiMove") << Picture::KeYiMove << kGrey;
}

void PicturesTest::hollow() {
  // An empty cell is a hollow, dark above and grey below, with a white glint in the middle and a
  // thin cross through it in the ring's colour.
  QFETCH(Picture, picture);
  QFETCH(QColor, cross);
  const QImage image = Render(picture);

  for (const QPoint upper : {QPoint(17, 12), QPoint(32, 12)}) {
    QVERIFY2(MaxChannel(image.pixel(upper)) <= 50, Describe(image.pixel(upper)));
  }
  for (const QPoint lower : {QPoint(17, 38), QPoint(32, 38)}) {
    const QRgb pixel = image.pixel(lower);
    QVERIFY2(MinChannel(pixel) >= 90 && MaxChannel(pixel) - MinChannel(pixel) <= 8,
             Describe(pixel));
  }
  for (const QPoint middle : {QPoint(24, 24), QPoint(25, 25)}) {
    QVERIFY2(MinChannel(image.pixel(middle)) >= 230, Describe(image.pixel(middle)));
  }
  for (const QPoint arm : {QPoint(24, 12), QPoint(25, 38), QPoint(12, 25), QPoint(38, 24)}) {
    QVERIFY2(HasHueOf(image.pixel(arm), cross), Describe(image.pixel(arm)));
  }
  // The cross is thin: two pixels off its axis the hollow shows again.
  QVERIFY2(MaxChannel(image.pixel(27, 12)) <= 50, Describe(image.pixel(27, 12)));
  QVERIFY2(MaxChannel(image.pixel(12, 22)) <= 50, Describe(image.pixel(12, 22)));
}

void PicturesTest::landingDiffersFromSpotOnlyInRingAndCross() {
  // A landing cell is the empty spot with its ring and cross turned grey, and nothing else.
  const QImage spot = Render(Picture::Spot);
  const QImage landing = Render(Picture::KeYiMove);
  int ring_changes = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 50; ++x) {
      if (spot.pixel(x, y) == landing.pixel(x, y)) continue;
      const bool on_cross = std::abs(x + 0.5 - 25.0) < 2.0 || std::abs(y + 0.5 - 25.0) < 2.0;
      const bool on_ring = Radius(x, y) > 19.0;
      QVERIFY2(on_cross || on_ring, QByteArray::number(x) + "," + QByteArray::number(y));
      if (on_ring && !on_cross) ++ring_changes;
    }
  }
  QVERIFY2(ring_changes > 300, QByteArray::number(ring_changes));
}

void PicturesTest::hole() {
  // A hole is a flat olive disc, parted from its olive ring by a thin dark circle.
  const QImage image = Render(Picture::Hole);
  const QRgb middle = image.pixel(25, 25);
  QVERIFY2(std::abs(qRed(middle) - 148) <= 8 && std::abs(qGreen(middle) - 148) <= 8 &&
               qBlue(middle) <= 8,
           Describe(middle));
  for (const QPoint point : {QPoint(13, 13), QPoint(36, 13), QPoint(13, 36), QPoint(36, 36),
                             QPoint(25, 9), QPoint(9, 25)}) {
    QVERIFY2(Brightness(image.pixel(point)) == Brightness(middle), Describe(image.pixel(point)));
  }
  // Walking out along each diagonal: the flat disc well past the middle, then within a couple of
  // steps a dark pixel, then the ring.
  for (const QPoint step : {QPoint(1, -1), QPoint(-1, -1), QPoint(1, 1), QPoint(-1, 1)}) {
    const QPoint start(step.x() > 0 ? 25 : 24, step.y() > 0 ? 25 : 24);
    int k = 0;
    while (k < 24 && image.pixel(start + k * step) == middle)
      ++k;
    const QPoint disc_edge = start + k * step;
    QVERIFY2(Radius(disc_edge.x(), disc_edge.y()) > 15.0, QByteArray::number(k));
    int darkest = 255;
    int dark_at = -1;
    for (int i = k; i < k + 3; ++i) {
      const int value = MaxChannel(image.pixel(start + i * step));
      if (value < darkest) {
        darkest = value;
        dark_at = i;
      }
    }
    QVERIFY2(darkest <= 50, QByteArray::number(darkest));
    const QPoint ring = start + (dark_at + 2) * step;
    QVERIFY2(HasHueOf(image.pixel(ring), kOlive), Describe(image.pixel(ring)));
  }
}

void PicturesTest::picturesAreClearlyDistinct_data() {
  QTest::addColumn<Picture>("first");
  QTest::addColumn<Picture>("second");
  for (int i = 0; i < plimo::kPictureCount; ++i) {
    for (int j = i + 1; j < plimo::kPictureCount; ++j) {
      const auto a = static_cast<Picture>(i);
      const auto b = static_cast<Picture>(j);
      QTest::addRow("%s-%s", NameOf(a), NameOf(b)) << a << b;
    }
  }
}

void PicturesTest::picturesAreClearlyDistinct() {
  // Any two pictures differ by a clear step over a sizeable area, so players tell them apart at
  // a glance at 1x.
  QFETCH(Picture, first);
  QFETCH(Picture, second);
  const int changed = CountClearDifferences(Render(first), Render(second));
  QVERIFY2(changed >= 150, QByteArray::number(changed));
}

void PicturesTest::renderFillsDevicePixels_data() {
  QTest::addColumn<qreal>("ratio");
  QTest::addColumn<int>("side");
  QTest::newRow("1") << 1.0 << 50;
  QTest::newRow("1.25") << 1.25 << 63;
  QTest::newRow("1.5") << 1.5 << 75;
  QTest::newRow("2") << 2.0 << 100;
  QTest::newRow("3") << 3.0 << 150;
}

void PicturesTest::renderFillsDevicePixels() {
  // A render has round(50 x ratio) device pixels a side, is tagged with the ratio, and the
  // picture is drawn across all of them.
  QFETCH(qreal, ratio);
  QFETCH(int, side);
  const QPixmap pixmap = plimo::RenderPicture(Picture::PawnRed, ratio);
  QCOMPARE(pixmap.size(), QSize(side, side));
  QCOMPARE(pixmap.devicePixelRatio(), ratio);

  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
  for (const QPoint corner :
       {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)}) {
    QCOMPARE(MaxChannel(image.pixel(corner)), 0);
  }
  const QRgb middle = image.pixel(side / 2, side / 2);
  QVERIFY2(std::abs(qRed(middle) - 110) <= 12 && qGreen(middle) <= 12, Describe(middle));
  // The ring reaches the far edges of the device square, near the right and bottom notches.
  const auto at = [&](double x, double y) {
    return image.pixel(static_cast<int>(x * side / 50.0), static_cast<int>(y * side / 50.0));
  };
  QVERIFY2(HasHueOf(at(48.0, 20.0), kOlive), Describe(at(48.0, 20.0)));
  QVERIFY2(HasHueOf(at(30.0, 48.0), kOlive), Describe(at(30.0, 48.0)));
}

void PicturesTest::paintsAtPainterOriginAndRestoresIt() {
  // Painting honours the painter's transform and leaves its state as it was found, so the window
  // can draw a picture into any cell without side effects.
  QImage canvas(150, 100, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setBrush(Qt::cyan);
  painter.setPen(QPen(Qt::magenta, 3));
  painter.translate(50, 0);
  painter.scale(2, 2);
  plimo::PaintPicture(painter, Picture::Hole);
  QCOMPARE(painter.brush().color(), QColor(Qt::cyan));
  QCOMPARE(painter.pen().color(), QColor(Qt::magenta));
  QCOMPARE(painter.transform(), QTransform().translate(50, 0).scale(2, 2));
  painter.end();

  QCOMPARE(canvas.pixel(49, 50), QColor(Qt::white).rgb());
  QCOMPARE(canvas.pixel(51, 1), QColor(Qt::black).rgb());
  QCOMPARE(canvas.pixel(148, 98), QColor(Qt::black).rgb());
  QCOMPARE(Render(Picture::Hole).pixel(25, 25), canvas.pixel(100, 50));
}

void PicturesTest::cacheRendersOncePerRatio() {
  // The cache hands back the same pixmap for a picture and ratio, and a separate one for each
  // other picture or ratio.
  plimo::PictureCache cache;
  const QPixmap& first = cache.Get(Picture::Spot, 2.0);
  QCOMPARE(first.size(), QSize(100, 100));
  QCOMPARE(first.devicePixelRatio(), 2.0);
  const qint64 key = first.cacheKey();

  const QPixmap& other_ratio = cache.Get(Picture::Spot, 1.0);
  const QPixmap& other_picture = cache.Get(Picture::KeYiMove, 2.0);
  QCOMPARE(other_ratio.size(), QSize(50, 50));
  QVERIFY(other_ratio.cacheKey() != key);
  QVERIFY(other_picture.cacheKey() != key);

  const QPixmap& again = cache.Get(Picture::Spot, 2.0);
  QCOMPARE(&again, &first);
  QCOMPARE(again.cacheKey(), key);
  QCOMPARE(again.toImage(), plimo::RenderPicture(Picture::Spot, 2.0).toImage());
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
