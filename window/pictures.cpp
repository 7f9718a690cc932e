// SPDX-License-Identifier: MIT
// Draws the game's pictures. Every picture shares one frame: a black square holding a lit ring
// whose outer edge touches the four sides, cut by dark notches at the top, bottom, left and right.
// What sits inside the ring tells the cell apart: a glossy ball with its player's pips for a pawn,
// a dark hollow with a cross for an empty spot, a flat disc for a hole. The ring's colour carries
// the state: olive for the plain forms, the player's colour for a pawn that may move, grey for a
// landing cell.
#include "pictures.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace plimo {
namespace {

// Every picture fills one square of the client area.
using geometry::kSquareSide;

constexpr qreal kCentre = kSquareSide / 2.0;
constexpr qreal kRingOuter = kSquareSide / 2.0;  // touches all four sides
constexpr qreal kRingInner = kRingOuter - 5.0;
constexpr qreal kInsideRadius = 17.5;  // ball and hollow; leaves a dark gap inside the ring
constexpr qreal kHoleRadius = 18.5;    // the hole's disc reaches closer, parted by a thin circle

const QPointF kMiddle(kCentre, kCentre);

// The base ring colours.
const QColor kOlive(148, 148, 0);
const QColor kGrey(148, 148, 148);

// Each player's colour, as the middle of its pawn shows it. The four are far apart in lightness as
// well as hue, so they stay apart for players who do not tell red from green, or blue from
// yellow, and each stands out from the black around the pawn.
QColor ColourOf(Player colour) {
  switch (colour) {
    case Player::Green:
      return QColor(85, 225, 65);
    case Player::Blue:
      return QColor(91, 105, 190);
    case Player::Purple:
      return QColor(225, 150, 255);
    case Player::Red:
      return QColor(220, 55, 85);
  }
  return QColor(85, 225, 65);
}

// Scales a colour's channels, lifting them by `lift` so the lit side of a ring turns paler, not
// just stronger.
QColor Shade(const QColor& base, qreal factor, int lift = 0) {
  const auto channel = [&](int value) {
    return std::clamp(static_cast<int>(std::lround(value * factor)) + lift, 0, 255);
  };
  return QColor(channel(base.red()), channel(base.green()), channel(base.blue()));
}

QPainterPath Disc(qreal radius) {
  QPainterPath path;
  path.addEllipse(kMiddle, radius, radius);
  return path;
}

// The frame's ring, lit from the upper right: a diagonal gradient from pale to dark, then darkened
// towards both edges so it reads as a rounded band rather than a flat washer.
void PaintRing(QPainter& painter, const QColor& base) {
  const QPainterPath ring = Disc(kRingOuter) - Disc(kRingInner);
  const qreal reach = kRingOuter * std::sqrt(0.5);

  QLinearGradient light(kCentre + reach, kCentre - reach, kCentre - reach, kCentre + reach);
  light.setColorAt(0.0, Shade(base, 1.35, 40));
  light.setColorAt(0.5, base);
  light.setColorAt(1.0, Shade(base, 0.45));
  painter.fillPath(ring, light);

  QRadialGradient rounding(kMiddle, kRingOuter);
  const qreal inner = kRingInner / kRingOuter;
  rounding.setColorAt(inner, QColor(0, 0, 0, 120));
  rounding.setColorAt((1.0 + inner) / 2.0, QColor(0, 0, 0, 0));
  rounding.setColorAt(1.0, QColor(0, 0, 0, 120));
  painter.fillPath(ring, rounding);

  // The notches cut the ring on its four axes; they line up with the pixel grid at 1x.
  const QColor notch(12, 12, 12);
  const qreal depth = kRingOuter - kRingInner + 0.5;
  painter.fillRect(QRectF(kCentre - 1.0, 0.0, 2.0, depth), notch);
  painter.fillRect(QRectF(kCentre - 1.0, kSquareSide - depth, 2.0, depth), notch);
  painter.fillRect(QRectF(0.0, kCentre - 1.0, depth, 2.0), notch);
  painter.fillRect(QRectF(kSquareSide - depth, kCentre - 1.0, depth, 2.0), notch);
}

// Each player's mark: as many pips as the player's place in the turn order, laid out as on a die
// and cut through the ball so the black beneath shows. The pips tell the players apart without
// their colours, in greyscale too. They keep clear of the highlight in the upper right.
constexpr qreal kPipRadius = 3.0;
constexpr qreal kPipOffset = 5.5;  // from the middle, across and down, for the pips off the middle

std::vector<QPointF> PipsOf(Player colour) {
  const QPointF up_left(kCentre - kPipOffset, kCentre - kPipOffset);
  const QPointF up_right(kCentre + kPipOffset, kCentre - kPipOffset);
  const QPointF down_left(kCentre - kPipOffset, kCentre + kPipOffset);
  const QPointF down_right(kCentre + kPipOffset, kCentre + kPipOffset);
  switch (colour) {
    case Player::Green:
      return {kMiddle};
    case Player::Blue:
      return {up_left, down_right};
    case Player::Purple:
      return {up_left, kMiddle, down_right};
    case Player::Red:
      return {up_left, up_right, down_left, down_right};
  }
  return {};
}

// A pawn: a glossy ball in the player's colour, brightest in the middle and falling off towards
// its rim, with a small white highlight towards the light in the upper right, and the player's
// pips cut through it.
void PaintBall(QPainter& painter, Player colour) {
  const QColor base = ColourOf(colour);
  QPainterPath ball = Disc(kInsideRadius);
  for (const QPointF& pip : PipsOf(colour)) {
    QPainterPath hole;
    hole.addEllipse(pip, kPipRadius, kPipRadius);
    ball -= hole;
  }

  QRadialGradient body(kMiddle, kInsideRadius);
  body.setColorAt(0.0, Shade(base, 1.08));
  body.setColorAt(0.6, base);
  body.setColorAt(0.9, Shade(base, 0.88));
  body.setColorAt(1.0, Shade(base, 0.72));
  painter.fillPath(ball, body);

  // A soft sheen around the highlight makes the ball read as glossy.
  const QPointF glint(kCentre + 9.75, kCentre - 9.75);
  QRadialGradient sheen(glint, 6.0);
  sheen.setColorAt(0.0, QColor(255, 255, 255, 110));
  sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
  painter.fillPath(ball, sheen);

  QRadialGradient highlight(glint, 2.8);
  highlight.setColorAt(0.0, QColor(255, 255, 255, 255));
  highlight.setColorAt(0.4, QColor(255, 255, 255, 235));
  highlight.setColorAt(1.0, QColor(255, 255, 255, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(highlight);
  painter.drawEllipse(glint, 2.8, 2.8);
}

// An empty cell: a hollow in shadow at the top and catching light at the bottom, crossed through
// its centre in `cross` with a white glint where the arms meet.
void PaintHollow(QPainter& painter, const QColor& cross) {
  QLinearGradient depth(kCentre, kCentre - kInsideRadius, kCentre, kCentre + kInsideRadius);
  depth.setColorAt(0.0, QColor(8, 8, 8));
  depth.setColorAt(0.45, QColor(36, 36, 36));
  depth.setColorAt(0.75, QColor(118, 118, 118));
  depth.setColorAt(1.0, QColor(150, 150, 150));
  painter.fillPath(Disc(kInsideRadius), depth);

  // Thin arms on the pixel grid at 1x, clipped to the hollow so their ends follow its rim.
  QPainterPath arms;
  arms.addRect(QRectF(kCentre - 1.0, kCentre - kInsideRadius, 2.0, 2.0 * kInsideRadius));
  arms.addRect(QRectF(kCentre - kInsideRadius, kCentre - 1.0, 2.0 * kInsideRadius, 2.0));
  painter.fillPath(arms.intersected(Disc(kInsideRadius)), cross);

  QRadialGradient glint(kMiddle, 2.5);
  glint.setColorAt(0.0, QColor(255, 255, 255, 255));
  glint.setColorAt(0.5, QColor(255, 255, 255, 255));
  glint.setColorAt(1.0, QColor(255, 255, 255, 0));
  painter.fillPath(Disc(2.5), glint);
}

// A hole: a flat olive disc closing the cell, parted from the ring by a thin dark circle.
void PaintHole(QPainter& painter) {
  painter.fillPath(Disc(kHoleRadius), kOlive);
}

// The ring's colour carries the state: the player's colour for a pawn that may move, at half its
// ball's brightness so that it parts from the plain olive ring by lightness as well as hue (for
// players who do not see the hue) and its lit side keeps the colour; grey for a landing cell;
// olive for every plain picture.
QColor RingOf(Picture picture) {
  const PictureFacts& facts = FactsOf(picture);
  if (facts.movable) return Shade(ColourOf(*facts.player), 0.5);
  return picture == Picture::Landing ? kGrey : kOlive;
}

// Everything of a picture but what lies under it: the ring and what sits inside it.
void PaintRingAndInside(QPainter& painter, Picture picture) {
  const QColor ring = RingOf(picture);
  PaintRing(painter, ring);
  if (const std::optional<Player> colour = FactsOf(picture).player) {
    PaintBall(painter, *colour);
  } else if (picture == Picture::Hole) {
    PaintHole(painter);
  } else {
    PaintHollow(painter, ring);
  }
}

}  // namespace

void PaintPicture(QPainter& painter, Picture picture, Backdrop backdrop) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  if (backdrop == Backdrop::Square) {
    painter.fillRect(QRectF(0.0, 0.0, kSquareSide, kSquareSide), Qt::black);
  } else {
    // The black reaches to the middle of the opaque ring, so the ring covers its edge whole and
    // only the ring's own outer edge meets what lies beneath.
    painter.fillPath(Disc((kRingInner + kRingOuter) / 2.0), Qt::black);
  }
  PaintRingAndInside(painter, picture);
  painter.restore();
}

void PaintCursor(QPainter& painter) {
  for (const geometry::Rect& bar : geometry::kCursorBars)
    painter.fillRect(QRect(bar.x, bar.y, bar.width, bar.height), Qt::white);
}

QImage RenderPictureImage(Picture picture, int side, Backdrop backdrop) {
  // The drawing is scaled to fill the `side` x `side` image exactly.
  const bool square = backdrop == Backdrop::Square;
  QImage image(side, side, square ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  image.fill(square ? Qt::black : Qt::transparent);
  {
    QPainter painter(&image);
    const qreal scale = static_cast<qreal>(side) / kSquareSide;
    painter.scale(scale, scale);
    PaintPicture(painter, picture, backdrop);
  }
  return image;
}

QPixmap RenderPicture(Picture picture, qreal device_pixel_ratio) {
  // Paint at the rounded device size, so a fractional ratio never leaves an unpainted sliver along
  // the right or bottom edge.
  const int side = std::max(1, static_cast<int>(std::lround(kSquareSide * device_pixel_ratio)));
  QPixmap pixmap = QPixmap::fromImage(RenderPictureImage(picture, side, Backdrop::Square));
  pixmap.setDevicePixelRatio(device_pixel_ratio);
  return pixmap;
}

const QPixmap& PictureCache::Get(Picture picture, qreal device_pixel_ratio) {
  const std::pair<qreal, int> key(device_pixel_ratio, static_cast<int>(picture));
  auto found = pixmaps_.find(key);
  if (found == pixmaps_.end()) {
    found = pixmaps_.emplace(key, RenderPicture(picture, device_pixel_ratio)).first;
  }
  return found->second;
}

}  // namespace plimo
