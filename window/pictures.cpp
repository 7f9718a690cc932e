// SPDX-License-Identifier: MIT
// Paints the drawing description with QPainter. Shapes go to Qt whole, as ellipses and rectangles
// under the painter's scale, never cut from one another as paths (a path's boolean operations
// flatten its curves first, at the square's units, and a pip would turn into an octagon on a dense
// screen). A clip is a layer masked by its disc, so its edge is as smooth as any other.
#include "pictures.h"

#include <QBrush>
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "geometry.h"

namespace plimo {
namespace {

using geometry::kSquareSide;

QColor ColourOf(const drawing::Colour& colour) {
  return QColor(colour.red, colour.green, colour.blue, colour.alpha);
}

QBrush BrushOf(const drawing::Fill& fill) {
  const auto with_stops = [&fill](QGradient gradient) {
    for (const drawing::Stop& stop : fill.stops)
      gradient.setColorAt(stop.offset, ColourOf(stop.colour));
    return QBrush(gradient);
  };
  switch (fill.kind) {
    case drawing::Fill::Kind::Solid:
      return QBrush(fill.stops.empty() ? QColor() : ColourOf(fill.stops.front().colour));
    case drawing::Fill::Kind::Linear:
      return with_stops(
          QLinearGradient(QPointF(fill.from.x, fill.from.y), QPointF(fill.to.x, fill.to.y)));
    case drawing::Fill::Kind::Radial:
      return with_stops(QRadialGradient(QPointF(fill.centre.x, fill.centre.y), fill.radius));
  }
  return QBrush();
}

QPointF PointOf(drawing::Point point) {
  return QPointF(point.x, point.y);
}

}  // namespace

// What a clip paints into: a transparent image the size of the device, under the same transform.
struct QtPainter::Layer {
  QImage image;
  QPainter painter;
  drawing::Point centre;
  double radius = 0.0;
};

QtPainter::QtPainter(QPainter& painter) : painter_(painter) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setPen(Qt::NoPen);
}

QtPainter::~QtPainter() {
  if (layer_) EndClip();
  painter_.restore();
}

QPainter& QtPainter::Current() {
  return layer_ ? layer_->painter : painter_;
}

void QtPainter::FillRect(double x, double y, double width, double height,
                         const drawing::Fill& fill) {
  Current().fillRect(QRectF(x, y, width, height), BrushOf(fill));
}

void QtPainter::FillDisc(drawing::Point centre, double radius, const drawing::Fill& fill) {
  QPainter& painter = Current();
  painter.setBrush(BrushOf(fill));
  painter.drawEllipse(PointOf(centre), radius, radius);
}

void QtPainter::FillRing(drawing::Point centre, double inner, double outer,
                         const drawing::Fill& fill) {
  // Two ellipses under the odd-even rule: the band between them, both still curves.
  QPainterPath band;
  band.setFillRule(Qt::OddEvenFill);
  band.addEllipse(PointOf(centre), outer, outer);
  band.addEllipse(PointOf(centre), inner, inner);
  Current().fillPath(band, BrushOf(fill));
}

void QtPainter::ClipToDisc(drawing::Point centre, double radius) {
  if (layer_) EndClip();
  QPaintDevice* device = painter_.device();
  const qreal ratio = device->devicePixelRatioF();
  auto layer = std::make_unique<Layer>();
  layer->image = QImage(static_cast<int>(std::ceil(device->width() * ratio)),
                        static_cast<int>(std::ceil(device->height() * ratio)),
                        QImage::Format_ARGB32_Premultiplied);
  layer->image.setDevicePixelRatio(ratio);
  layer->image.fill(Qt::transparent);
  layer->centre = centre;
  layer->radius = radius;
  layer->painter.begin(&layer->image);
  layer->painter.setTransform(painter_.worldTransform());
  layer->painter.setRenderHint(QPainter::Antialiasing, true);
  layer->painter.setPen(Qt::NoPen);
  layer_ = std::move(layer);
}

void QtPainter::EndClip() {
  if (!layer_) return;
  std::unique_ptr<Layer> layer = std::move(layer_);
  // A composition mode acts only where its source is drawn, so the mask covers the whole layer:
  // the disc, and nothing round it.
  QImage mask(layer->image.size(), QImage::Format_ARGB32_Premultiplied);
  mask.setDevicePixelRatio(layer->image.devicePixelRatio());
  mask.fill(Qt::transparent);
  {
    QPainter disc(&mask);
    disc.setTransform(layer->painter.transform());
    disc.setRenderHint(QPainter::Antialiasing, true);
    disc.setPen(Qt::NoPen);
    disc.setBrush(Qt::black);
    disc.drawEllipse(PointOf(layer->centre), layer->radius, layer->radius);
  }
  layer->painter.resetTransform();
  layer->painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  layer->painter.drawImage(QPointF(0.0, 0.0), mask);
  layer->painter.end();
  painter_.save();
  painter_.resetTransform();
  painter_.drawImage(QPointF(0.0, 0.0), layer->image);
  painter_.restore();
}

QImage RenderPictureImage(Picture picture, int side) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::black);
  PaintDescription(image,
                   [picture](drawing::Painter& drawn) { drawing::DrawPicture(picture, drawn); });
  return image;
}

QPixmap RenderPicture(Picture picture, qreal device_pixel_ratio) {
  // Paint at the rounded device size, so a fractional ratio never leaves an unpainted sliver along
  // the right or bottom edge.
  const int side = std::max(1, static_cast<int>(std::lround(kSquareSide * device_pixel_ratio)));
  QPixmap pixmap = QPixmap::fromImage(RenderPictureImage(picture, side));
  pixmap.setDevicePixelRatio(device_pixel_ratio);
  return pixmap;
}

void PaintCursor(QPainter& painter) {
  QtPainter drawn(painter);
  drawing::DrawCursor(drawn);
}

void PaintTurnMark(QPainter& painter) {
  QtPainter drawn(painter);
  drawing::DrawTurnMark(drawn);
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
