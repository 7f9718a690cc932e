// SPDX-License-Identifier: MIT
// Checks the drawn pictures against how players are meant to see them: the shared lit, notched
// ring on black, the ring colour that marks a pawn as plain, movable or a cell as a landing spot,
// what sits inside the ring, and that the window gets crisp, cached pixmaps at any pixel ratio,
// painted from the drawing description with every curve round at the device's own pixels.
// Colours are judged by their hue, saturation and value.
#include "pictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "drawn_point.h"
#include "icon.h"
#include "image_checks.h"

Q_DECLARE_METATYPE(plimo::Picture)

namespace {

using plimo::Picture;
using plimo::test_support::ComparePixels;

const QColor kOlive(148, 148, 0);
const QColor kGreen(85, 225, 65);
const QColor kBlue(91, 105, 190);
const QColor kPurple(225, 150, 255);
const QColor kRed(226, 60, 90);
const QColor kGrey(148, 148, 148);
// A movable pawn's ring is its player's colour lit pale; it is judged by its palest shade.
const QColor kPaleGreen(215, 255, 205);
const QColor kPaleBlue(235, 240, 255);
const QColor kPalePurple(248, 230, 255);
const QColor kPaleRed(255, 232, 236);

// What sits inside a picture's ring.
enum class Inside { Ball, Hollow, Disc };

// What each picture is meant to show: its ring's colour, what sits inside the ring, and the colour
// of that: the ball's, the hollow's cross's, or the disc's.
struct Meant {
  Picture picture;
  QColor ring;
  Inside inside;
  QColor colour;
};
const Meant kMeant[] = {
    {Picture::PawnGreen, kOlive, Inside::Ball, kGreen},
    {Picture::PawnBlue, kOlive, Inside::Ball, kBlue},
    {Picture::PawnPurple, kOlive, Inside::Ball, kPurple},
    {Picture::PawnRed, kOlive, Inside::Ball, kRed},
    {Picture::MovableGreen, kPaleGreen, Inside::Ball, kGreen},
    {Picture::MovableBlue, kPaleBlue, Inside::Ball, kBlue},
    {Picture::MovablePurple, kPalePurple, Inside::Ball, kPurple},
    {Picture::MovableRed, kPaleRed, Inside::Ball, kRed},
    {Picture::Landing, kGrey, Inside::Hollow, kGrey},
    {Picture::Spot, kOlive, Inside::Hollow, kOlive},
    {Picture::Hole, kOlive, Inside::Disc, kOlive},
};

const Meant& MeantFor(Picture picture) {
  for (const Meant& meant : kMeant) {
    if (meant.picture == picture) return meant;
  }
  qFatal("no expectations for a picture");
}

QByteArray NameOf(Picture picture) {
  const std::string_view name = plimo::FactsOf(picture).name;
  return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
}

// Which colour a probed pixel must carry, besides its bounds: any, the ring's, or the colour of
// what sits inside the ring.
enum class Hue { Any, Ring, Inside };

// Bounds on a pixel: its value (0..255, the brightest channel) and its saturation (0..1), and for
// Hue::Ring or Hue::Inside the colour it must carry: a grey base asks for a grey pixel, any other
// base for a clearly saturated pixel of that base's hue.
struct Bounds {
  Hue hue = Hue::Any;
  int min_value = 0;
  int max_value = 255;
  double min_saturation = 0.0;
  double max_saturation = 1.0;
};

// Where to look and what to find. A probe with no `inside` applies to every picture's frame.
struct Probe {
  const char* what;
  std::optional<Inside> inside;
  std::vector<QPoint> points;
  Bounds bounds;
};

const Probe kProbes[] = {
    {"black corner",
     std::nullopt,
     {{0, 0}, {49, 0}, {0, 49}, {49, 49}, {4, 4}, {45, 4}, {4, 45}, {45, 45}},
     {.max_value = 0}},
    // The ring's middle on its four diagonals, away from the notches.
    {"ring",
     std::nullopt,
     {{40, 9}, {9, 9}, {40, 40}, {9, 40}},
     {.hue = Hue::Ring, .min_value = 40}},
    // Both pixel columns (or rows) on each axis, across the ring's width.
    {"notch",
     std::nullopt,
     {{24, 1},
      {25, 1},
      {24, 3},
      {25, 3},
      {24, 48},
      {25, 48},
      {24, 46},
      {25, 46},
      {1, 24},
      {1, 25},
      {3, 24},
      {3, 25},
      {48, 24},
      {48, 25},
      {46, 24},
      {46, 25}},
     {.max_value = 30}},
    // Beside a notch the ring carries on, so the notch is a short cut and not a gap.
    {"ring beside the top notch", std::nullopt, {{28, 2}}, {.hue = Hue::Ring, .min_value = 61}},
    {"ring beside the left notch", std::nullopt, {{2, 21}}, {.hue = Hue::Ring, .min_value = 31}},
    // A ball in its colour, bright around its middle, between the pips any pawn may carry.
    {"ball around its middle",
     Inside::Ball,
     {{25, 33}, {33, 25}, {17, 25}, {25, 17}},
     {.hue = Hue::Inside, .min_value = 180}},
    {"ball towards its rim", Inside::Ball, {{15, 35}}, {.hue = Hue::Inside, .min_value = 40}},
    // Two pixels off the cross's axis the hollow shows again.
    {"hollow in shadow",
     Inside::Hollow,
     {{17, 12}, {32, 12}, {27, 12}, {12, 22}},
     {.max_value = 50}},
    {"hollow catching light",
     Inside::Hollow,
     {{17, 38}, {32, 38}},
     {.min_value = 90, .max_saturation = 0.06}},
    {"glint", Inside::Hollow, {{24, 24}, {25, 25}}, {.min_value = 230, .max_saturation = 0.1}},
    {"cross",
     Inside::Hollow,
     {{24, 12}, {25, 38}, {12, 25}, {38, 24}},
     {.hue = Hue::Inside, .min_value = 40}},
    {"flat disc",
     Inside::Disc,
     {{25, 25}},
     {.hue = Hue::Inside, .min_value = 140, .max_value = 156, .min_saturation = 0.94}},
};

QByteArray Describe(const QColor& colour) {
  return QByteArray::number(colour.red()) + "," + QByteArray::number(colour.green()) + "," +
         QByteArray::number(colour.blue()) + " (hue " + QByteArray::number(colour.hsvHue()) +
         ", saturation " + QByteArray::number(colour.hsvSaturationF(), 'f', 2) + ", value " +
         QByteArray::number(colour.value()) + ")";
}

QByteArray At(QPoint point) {
  return QByteArray::number(point.x()) + "," + QByteArray::number(point.y());
}

// Whether `pixel` carries `base`'s colour: a grey for a grey base, otherwise `base`'s hue within 15
// degrees (a pale ring's hue turns a little as its lit side nears white) and at least half its
// saturation.
bool CarriesColourOf(const QColor& pixel, const QColor& base) {
  if (base.hsvSaturationF() == 0.0) return pixel.hsvSaturationF() <= 0.1;
  const double apart = std::abs(pixel.hsvHueF() - base.hsvHueF());
  return pixel.hsvHueF() >= 0.0 && std::min(apart, 1.0 - apart) <= 15.0 / 360.0 &&
         pixel.hsvSaturationF() >= base.hsvSaturationF() / 2.0;
}

bool Fits(const QColor& pixel, const Bounds& bounds, const Meant& meant) {
  if (bounds.hue == Hue::Ring && !CarriesColourOf(pixel, meant.ring)) return false;
  if (bounds.hue == Hue::Inside && !CarriesColourOf(pixel, meant.colour)) return false;
  return pixel.value() >= bounds.min_value && pixel.value() <= bounds.max_value &&
         pixel.hsvSaturationF() >= bounds.min_saturation &&
         pixel.hsvSaturationF() <= bounds.max_saturation;
}

QImage Render(Picture picture) {
  return plimo::RenderPicture(picture, 1.0).toImage().convertToFormat(QImage::Format_RGB32);
}

QColor Pixel(const QImage& image, QPoint point) {
  return QColor(image.pixel(point));
}

// A colour's relative luminance, as WCAG 2.1 defines it.
double Luminance(const QColor& colour) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
         0.0722 * linear(colour.blue());
}

int Value(const QImage& image, QPoint point) {
  return Pixel(image, point).value();
}

// Distance of a pixel's centre from the picture's centre, in pixels at 1x.
double Radius(int x, int y) {
  return std::hypot(x + 0.5 - 25.0, y + 0.5 - 25.0);
}

// Pixels whose centres lie well inside the ring's inner edge.
bool InsideRing(int x, int y) {
  return Radius(x, y) < 19.0;
}

void AddPictureRows(std::optional<Inside> inside) {
  QTest::addColumn<Picture>("picture");
  for (const Meant& meant : kMeant) {
    if (!inside || meant.inside == *inside) QTest::newRow(NameOf(meant.picture)) << meant.picture;
  }
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void probes_data();
  void probes();
  void ringIsLitFromTheUpperRight_data();
  void ringIsLitFromTheUpperRight();
  void ballIsShadedWithAHighlight_data();
  void ballIsShadedWithAHighlight();
  void markerKeepsPawnBall_data();
  void markerKeepsPawnBall();
  void ballCarriesItsPlayersPips_data();
  void ballCarriesItsPlayersPips();
  void landingDiffersFromSpotOnlyInRingAndCross();
  void holeIsAFlatDiscPartedFromTheRing();
  void picturesAreClearlyDistinct_data();
  void picturesAreClearlyDistinct();
  void renderFillsDevicePixels_data();
  void renderFillsDevicePixels();
  void paintsAtPainterOriginAndRestoresIt();
  void cacheRendersOncePerRatio();
  void matchesTheDescription_data();
  void matchesTheDescription();
  void iconMatchesItsDescription_data();
  void iconMatchesItsDescription();
  void pipsAreRoundOnDenseScreens_data();
  void pipsAreRoundOnDenseScreens();
};

void PicturesTest::probes_data() {
  AddPictureRows(std::nullopt);
}

void PicturesTest::probes() {
  // Every picture sits on black inside a ring of its state's colour, notched dark on its four
  // axes, and shows what its kind holds inside: a ball in the pawn's colour, a hollow dark above
  // and grey below with a white glint and a thin cross in the ring's colour, or a flat olive disc.
  QFETCH(Picture, picture);
  const Meant& meant = MeantFor(picture);
  const QImage image = Render(picture);
  QCOMPARE(image.size(), QSize(50, 50));
  for (const Probe& probe : kProbes) {
    if (probe.inside && *probe.inside != meant.inside) continue;
    for (const QPoint point : probe.points) {
      QVERIFY2(Fits(Pixel(image, point), probe.bounds, meant),
               probe.what + QByteArray(" at ") + At(point) + ": " + Describe(Pixel(image, point)));
    }
  }
}

void PicturesTest::ringIsLitFromTheUpperRight_data() {
  AddPictureRows(std::nullopt);
}

void PicturesTest::ringIsLitFromTheUpperRight() {
  // The ring is brightest towards the upper right and darkest towards the lower left, its lit side
  // standing 1.8:1 or more over its shaded side.
  QFETCH(Picture, picture);
  const QImage image = Render(picture);
  const QPoint top_right(40, 9), top_left(9, 9), bottom_left(9, 40);
  const auto luminance = [&](QPoint at) { return Luminance(Pixel(image, at)); };
  const double contrast = (luminance(top_right) + 0.05) / (luminance(bottom_left) + 0.05);
  QVERIFY2(contrast >= 1.8, Describe(Pixel(image, top_right)) + " vs " +
                                Describe(Pixel(image, bottom_left)) + ": " +
                                QByteArray::number(contrast, 'f', 2));
  QVERIFY(luminance(top_right) > luminance(top_left));
  QVERIFY(luminance(top_left) > luminance(bottom_left));
}

void PicturesTest::ballIsShadedWithAHighlight_data() {
  AddPictureRows(Inside::Ball);
}

void PicturesTest::ballIsShadedWithAHighlight() {
  // A pawn's ball is darker towards its rim than around its middle, with its white highlight up
  // and to the right of the middle.
  QFETCH(Picture, picture);
  const QImage image = Render(picture);
  QVERIFY2(Value(image, {14, 36}) < 0.92 * Value(image, {25, 33}),
           Describe(Pixel(image, {14, 36})) + " vs " + Describe(Pixel(image, {25, 33})));

  // The whitest pixel: the one whose darkest channel is lightest, since a pale ball may reach 255
  // in one channel.
  const auto whiteness = [&](QPoint at) {
    const QColor pixel = Pixel(image, at);
    return std::min({pixel.red(), pixel.green(), pixel.blue()});
  };
  QPoint brightest;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 50; ++x) {
      if (InsideRing(x, y) && whiteness({x, y}) > whiteness(brightest)) brightest = {x, y};
    }
  }
  const QColor highlight = Pixel(image, brightest);
  QVERIFY2(highlight.value() >= 220 && highlight.hsvSaturationF() <= 0.1, Describe(highlight));
  QVERIFY2(brightest.x() >= 27 && brightest.y() <= 22 && Radius(brightest.x(), brightest.y()) < 16,
           At(brightest));
}

void PicturesTest::markerKeepsPawnBall_data() {
  QTest::addColumn<Picture>("pawn");
  QTest::addColumn<Picture>("marker");
  QTest::newRow("green") << Picture::PawnGreen << Picture::MovableGreen;
  QTest::newRow("blue") << Picture::PawnBlue << Picture::MovableBlue;
  QTest::newRow("purple") << Picture::PawnPurple << Picture::MovablePurple;
  QTest::newRow("red") << Picture::PawnRed << Picture::MovableRed;
}

void PicturesTest::markerKeepsPawnBall() {
  // A movable pawn shows the very same ball as the plain pawn; only its ring changes.
  QFETCH(Picture, pawn);
  QFETCH(Picture, marker);
  for (const QPoint at : ComparePixels(Render(pawn), Render(marker)).at)
    QVERIFY2(!InsideRing(at.x(), at.y()), At(at));
}

void PicturesTest::ballCarriesItsPlayersPips_data() {
  AddPictureRows(Inside::Ball);
}

void PicturesTest::ballCarriesItsPlayersPips() {
  // A pawn's ball, plain or movable, is cut through by as many dark pips as its player's place in
  // the turn order, each a round spot of a few pixels, at every ratio.
  QFETCH(Picture, picture);
  const auto place =
      std::find(plimo::kPlayers.begin(), plimo::kPlayers.end(), *plimo::FactsOf(picture).player) -
      plimo::kPlayers.begin() + 1;
  for (const qreal ratio : {1.0, 2.0, 3.0}) {
    const QImage image =
        plimo::RenderPicture(picture, ratio).toImage().convertToFormat(QImage::Format_RGB32);
    const int side = image.width();
    const auto dark = [&](int x, int y) {
      return std::hypot((x + 0.5) / ratio - 25.0, (y + 0.5) / ratio - 25.0) < 16.5 &&
             QColor(image.pixel(x, y)).value() <= 40;
    };
    // Each pip is one patch of dark pixels, counted by filling it.
    std::vector<bool> seen(static_cast<std::size_t>(side * side), false);
    int pips = 0;
    for (int start = 0; start < side * side; ++start) {
      if (seen[static_cast<std::size_t>(start)] || !dark(start % side, start / side)) continue;
      ++pips;
      std::vector<int> patch = {start};
      seen[static_cast<std::size_t>(start)] = true;
      for (std::size_t i = 0; i < patch.size(); ++i) {
        const int x = patch[i] % side, y = patch[i] / side;
        for (const QPoint next :
             {QPoint(x + 1, y), QPoint(x - 1, y), QPoint(x, y + 1), QPoint(x, y - 1)}) {
          const int at = next.y() * side + next.x();
          if (next.x() < 0 || next.y() < 0 || next.x() >= side || next.y() >= side ||
              seen[static_cast<std::size_t>(at)] || !dark(next.x(), next.y()))
            continue;
          seen[static_cast<std::size_t>(at)] = true;
          patch.push_back(at);
        }
      }
      const double area = patch.size() / (ratio * ratio);  // in pixels at 1x
      QVERIFY2(area >= 12 && area <= 45, QByteArray::number(area));
    }
    QCOMPARE(pips, place);
  }
}

void PicturesTest::landingDiffersFromSpotOnlyInRingAndCross() {
  // A landing cell is the empty spot with its ring and cross turned grey, and nothing else.
  int ring_changes = 0;
  for (const QPoint at : ComparePixels(Render(Picture::Spot), Render(Picture::Landing)).at) {
    const bool on_cross =
        std::abs(at.x() + 0.5 - 25.0) < 2.0 || std::abs(at.y() + 0.5 - 25.0) < 2.0;
    const bool on_ring = Radius(at.x(), at.y()) > 19.0;
    QVERIFY2(on_cross || on_ring, At(at));
    if (on_ring && !on_cross) ++ring_changes;
  }
  QVERIFY2(ring_changes > 300, QByteArray::number(ring_changes));
}

void PicturesTest::holeIsAFlatDiscPartedFromTheRing() {
  // The hole's disc is flat, and walking out along each diagonal from the middle it reaches well
  // past the middle, then within a couple of steps a dark pixel parts it from the olive ring.
  const QImage image = Render(Picture::Hole);
  const QRgb middle = image.pixel(25, 25);
  for (const QPoint point : {QPoint(13, 13), QPoint(36, 13), QPoint(13, 36), QPoint(36, 36),
                             QPoint(25, 9), QPoint(9, 25)}) {
    QVERIFY2(image.pixel(point) == middle, At(point) + ": " + Describe(Pixel(image, point)));
  }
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
      const int value = Value(image, start + i * step);
      if (value < darkest) {
        darkest = value;
        dark_at = i;
      }
    }
    QVERIFY2(darkest <= 50, QByteArray::number(darkest));
    const QColor ring = Pixel(image, start + (dark_at + 2) * step);
    QVERIFY2(CarriesColourOf(ring, kOlive) && ring.value() >= 40, Describe(ring));
  }
}

void PicturesTest::picturesAreClearlyDistinct_data() {
  QTest::addColumn<Picture>("first");
  QTest::addColumn<Picture>("second");
  for (const Meant& a : kMeant) {
    for (const Meant& b : kMeant) {
      if (&a < &b) {
        QTest::addRow("%s-%s", NameOf(a.picture).constData(), NameOf(b.picture).constData())
            << a.picture << b.picture;
      }
    }
  }
}

void PicturesTest::picturesAreClearlyDistinct() {
  // Any two pictures differ by a clear step (more than 48 in some channel) over a sizeable area,
  // so players tell them apart at a glance at 1x.
  QFETCH(Picture, first);
  QFETCH(Picture, second);
  const std::size_t changed = ComparePixels(Render(first), Render(second), 48).at.size();
  QVERIFY2(changed >= 150, QByteArray::number(changed));
}

void PicturesTest::renderFillsDevicePixels_data() {
  QTest::addColumn<qreal>("ratio");
  QTest::addColumn<int>("side");
  QTest::newRow("1") << 1.0 << 50;
  QTest::newRow("1.25") << 1.25 << 63;
  QTest::newRow("1.5") << 1.5 << 75;
  QTest::newRow("1.75") << 1.75 << 88;
  QTest::newRow("2") << 2.0 << 100;
  QTest::newRow("2.625") << 2.625 << 131;
  QTest::newRow("3") << 3.0 << 150;
  QTest::newRow("4") << 4.0 << 200;
  QTest::newRow("8") << 8.0 << 400;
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
    QCOMPARE(Value(image, corner), 0);
  }
  const Meant& red = MeantFor(Picture::PawnRed);
  const QColor middle = Pixel(image, {side / 2, side / 2});
  QVERIFY2(Fits(middle, {.hue = Hue::Inside, .min_value = 180}, red), Describe(middle));
  // The ring reaches the far edges of the device square, near the right and bottom notches.
  for (const QPointF near_edge : {QPointF(48.0, 20.0), QPointF(30.0, 48.0)}) {
    const QPoint at(static_cast<int>(near_edge.x() * side / 50.0),
                    static_cast<int>(near_edge.y() * side / 50.0));
    QVERIFY2(Fits(Pixel(image, at), {.hue = Hue::Ring, .min_value = 40}, red),
             Describe(Pixel(image, at)));
  }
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
  {
    plimo::QtPainter drawn(painter);
    plimo::drawing::DrawPicture(Picture::Hole, drawn);
  }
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
  const QPixmap& other_picture = cache.Get(Picture::Landing, 2.0);
  QCOMPARE(other_ratio.size(), QSize(50, 50));
  QVERIFY(other_ratio.cacheKey() != key);
  QVERIFY(other_picture.cacheKey() != key);

  // The same entry, and not rendered again into it: a new rendering has a new cache key.
  const QPixmap& again = cache.Get(Picture::Spot, 2.0);
  QCOMPARE(&again, &first);
  QCOMPARE(again.cacheKey(), key);
  QCOMPARE(again.toImage(), plimo::RenderPicture(Picture::Spot, 2.0).toImage());
}

void PicturesTest::matchesTheDescription_data() {
  QTest::addColumn<Picture>("picture");
  QTest::addColumn<qreal>("ratio");
  for (const Meant& meant : kMeant) {
    for (const qreal ratio : {1.0, 2.0, 8.0})
      QTest::addRow("%s@%g", NameOf(meant.picture).constData(), ratio) << meant.picture << ratio;
  }
}

// The first pixel of `image` whose centre lies a device pixel or more from each shape's edge and
// which differs from the colour and alpha the description `draw` puts there by more than 3 in a
// channel (the colour only where it is opaque), if any; and how many pixels were compared.
template <typename Draw>
std::pair<QByteArray, int> DifferenceFromDescription(const QImage& picture, Draw draw) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  const double scale = image.width() / 50.0;
  int checked = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      plimo::test_support::DrawnPoint meant((x + 0.5) / scale, (y + 0.5) / scale);
      draw(meant);
      if (meant.edge() * scale < 1.0) continue;
      ++checked;
      const QRgb drawn = image.pixel(x, y);
      const auto colour = meant.colour();
      const bool opaque = meant.alpha() == 1.0;
      if (std::abs(qAlpha(drawn) - 255.0 * meant.alpha()) <= 3.0 &&
          (!opaque || (std::abs(qRed(drawn) - colour[0]) <= 3.0 &&
                       std::abs(qGreen(drawn) - colour[1]) <= 3.0 &&
                       std::abs(qBlue(drawn) - colour[2]) <= 3.0)))
        continue;
      return {At({x, y}) + ": " + QByteArray::number(drawn, 16) + ", meant " +
                  QByteArray::number(colour[0], 'f', 0) + "," +
                  QByteArray::number(colour[1], 'f', 0) + "," +
                  QByteArray::number(colour[2], 'f', 0) + " at alpha " +
                  QByteArray::number(meant.alpha(), 'f', 2),
              checked};
    }
  }
  return {{}, checked};
}

void PicturesTest::matchesTheDescription() {
  // At this ratio every device pixel whose centre lies a pixel or more from each shape's edge has
  // the colour the drawing description puts there, within 3 in each channel: the ring, the ball
  // and its pips, the hollow and its cross, the hole, and the black square, nearly all of it.
  QFETCH(Picture, picture);
  QFETCH(qreal, ratio);
  const auto [problem, checked] = DifferenceFromDescription(
      plimo::RenderPicture(picture, ratio).toImage(),
      [&](auto& painter) { plimo::drawing::DrawPicture(picture, painter); });
  QVERIFY2(problem.isEmpty(), problem);
  QVERIFY2(checked > 50 * 50 * ratio * ratio / 2, QByteArray::number(checked));
}

void PicturesTest::iconMatchesItsDescription_data() {
  QTest::addColumn<int>("side");
  QTest::newRow("48") << 48;
  QTest::newRow("64") << 64;
  QTest::newRow("512") << 512;
}

void PicturesTest::iconMatchesItsDescription() {
  // The application icon, painted at this size, matches its description as the pictures do, and
  // is transparent round its ring.
  QFETCH(int, side);
  const auto [problem, checked] = DifferenceFromDescription(
      plimo::RenderAppIcon(side), [](auto& painter) { plimo::drawing::DrawIcon(painter); });
  QVERIFY2(problem.isEmpty(), problem);
  QVERIFY2(checked > side * side / 2, QByteArray::number(checked));
}

void PicturesTest::pipsAreRoundOnDenseScreens_data() {
  QTest::addColumn<qreal>("ratio");
  QTest::newRow("2") << 2.0;
  QTest::newRow("8") << 8.0;
}

void PicturesTest::pipsAreRoundOnDenseScreens() {
  // Green's pip is a circle at the device's own pixels: walking out from its middle in 72
  // directions, the distance at which the pixels cross half way from the pip's black to the
  // ball's colour spreads by under half a device pixel.
  QFETCH(qreal, ratio);
  const QImage image = plimo::RenderPicture(Picture::PawnGreen, ratio)
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  const double middle = image.width() / 2.0;
  // Bilinear, between pixel centres.
  const auto green_at = [&](double x, double y) {
    const double fx = x - 0.5, fy = y - 0.5;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    const auto g = [&](int px, int py) { return double(qGreen(image.pixel(px, py))); };
    return (g(x0, y0) * (1 - tx) + g(x0 + 1, y0) * tx) * (1 - ty) +
           (g(x0, y0 + 1) * (1 - tx) + g(x0 + 1, y0 + 1) * tx) * ty;
  };
  double nearest = 1e9, farthest = 0.0;
  for (int step = 0; step < 72; ++step) {
    const double angle = step * 2.0 * M_PI / 72.0;
    const double dx = std::cos(angle), dy = std::sin(angle);
    const double half = green_at(middle + dx * 5.0 * ratio, middle + dy * 5.0 * ratio) / 2.0;
    double r = 0.0;
    while (r < 5.0 * ratio && green_at(middle + dx * r, middle + dy * r) < half)
      r += 0.01;
    nearest = std::min(nearest, r);
    farthest = std::max(farthest, r);
  }
  QVERIFY2(std::abs((nearest + farthest) / 2.0 - 3.0 * ratio) < 0.5,
           QByteArray::number(nearest) + " to " + QByteArray::number(farthest));
  QVERIFY2(farthest - nearest < 0.5, QByteArray::number(farthest - nearest, 'f', 2));
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
