// SPDX-License-Identifier: MIT
// The game's pictures on QPainter: the front end's drawing description (drawing.h) painted at the
// window's own device pixels. The front end only names a square's picture; the window paints it
// here once for each device pixel ratio, and keeps the pixmap so painting a cell is a plain blit.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QtGlobal>
#include <map>
#include <memory>
#include <utility>

#include "drawing.h"
#include "geometry.h"
#include "looks.h"

namespace plimo {

// The drawing description's painter on a QPainter, in the square's units as the painter's world
// transform scales them: every disc and ring is handed to Qt as a curve and flattened only at the
// device's resolution. A clip paints into a layer the size of the painter's device, masked by the
// anti-aliased disc when it ends.
class QtPainter final : public drawing::Painter {
 public:
  explicit QtPainter(QPainter& painter);
  ~QtPainter() override;

  void FillRect(double x, double y, double width, double height,
                const drawing::Fill& fill) override;
  void FillDisc(drawing::Point centre, double radius, const drawing::Fill& fill) override;
  void FillRing(drawing::Point centre, double inner, double outer,
                const drawing::Fill& fill) override;
  void ClipToDisc(drawing::Point centre, double radius) override;
  void EndClip() override;

 private:
  struct Layer;
  QPainter& Current();

  QPainter& painter_;
  std::unique_ptr<Layer> layer_;  // while a clip lasts
};

// Paints over `image` what `draw` describes on a Painter, the square's 50 units scaled to fill it.
template <typename Draw>
void PaintDescription(QImage& image, Draw draw) {
  QPainter painter(&image);
  painter.scale(image.width() / double(geometry::kSquareSide),
                image.height() / double(geometry::kSquareSide));
  QtPainter drawn(painter);
  draw(static_cast<drawing::Painter&>(drawn));
}

// Renders `picture` into a `side` x `side` image, painted at that size rather than scaled from
// another.
QImage RenderPictureImage(Picture picture, int side);

// Renders one picture crisply for a device pixel ratio: a QPixmap of round(50 * dpr) device pixels
// a side, tagged with that ratio so it covers 50 x 50 logical pixels when drawn.
QPixmap RenderPicture(Picture picture, qreal device_pixel_ratio);

// Paints the keyboard cursor, or the steady turn mark, over the 50 x 50 logical square at the
// painter's origin.
void PaintCursor(QPainter& painter);
void PaintTurnMark(QPainter& painter);

// Renders each picture once per device pixel ratio and hands out the cached pixmap, so painting
// only blits. The returned reference stays valid for the cache's lifetime.
class PictureCache {
 public:
  const QPixmap& Get(Picture picture, qreal device_pixel_ratio);

 private:
  std::map<std::pair<qreal, int>, QPixmap> pixmaps_;
};

}  // namespace plimo
