// SPDX-License-Identifier: MIT
// The game's eleven 50 x 50 pictures, drawn in code with QPainter so they stay crisp at any device
// pixel ratio: the pawns, the same ringed as movable, the empty spot, the landing spot and the
// hole. The front end only names a square's picture; the window turns that name into pixels here,
// and keeps one rendered pixmap per picture and ratio so painting a cell is a plain blit.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QtGlobal>
#include <map>
#include <utility>

#include "geometry.h"
#include "looks.h"

class QPainter;

namespace plimo {

// What lies around the ring: the picture's own black square, as on the board, or nothing, so the
// ring's anti-aliased outer edge fades into whatever lies beneath (the picture standing on its
// own, as the application icon shows it; the black then shows only inside the ring).
enum class Backdrop { Square, CutOut };

// Paints `picture` into the 50 x 50 logical square at the painter's origin (painter may be
// scaled). The painter's state is left as it was found.
void PaintPicture(QPainter& painter, Picture picture, Backdrop backdrop = Backdrop::Square);

// Paints the keyboard cursor (geometry::kCursorBars) over the 50 x 50 logical square at the
// painter's origin.
void PaintCursor(QPainter& painter);

// Renders `picture` into a `side` x `side` image, painted at that size rather than scaled from
// another; a cut-out one has an alpha channel.
QImage RenderPictureImage(Picture picture, int side, Backdrop backdrop);

// Renders one picture crisply for a device pixel ratio: a QPixmap of round(50 * dpr) device pixels
// a side, tagged with that ratio so it covers 50 x 50 logical pixels when drawn.
QPixmap RenderPicture(Picture picture, qreal device_pixel_ratio);

// Renders each picture once per device pixel ratio and hands out the cached pixmap, so painting
// only blits. The returned reference stays valid for the cache's lifetime.
class PictureCache {
 public:
  const QPixmap& Get(Picture picture, qreal device_pixel_ratio);

 private:
  std::map<std::pair<qreal, int>, QPixmap> pixmaps_;
};

}  // namespace plimo
