// SPDX-License-Identifier: MIT
// Builds the application icon from its drawing description. Each size is its own painting of the
// 50 x 50 square scaled to fill the icon exactly, so small sizes stay sharp. The window's icon is
// an icon engine that paints a size the first time a window manager, or anyone else, asks for it.
#include "icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <map>

#include "pictures.h"

namespace plimo {
namespace {

// The window's icon. The picture is the same in every mode and state: a window icon is never
// shown disabled or selected.
class AppIconEngine final : public QIconEngine {
 public:
  QIconEngine* clone() const override { return new AppIconEngine(*this); }
  QString key() const override { return QStringLiteral("PlimoAppIcon"); }
  bool isNull() override { return false; }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int side : kWindowIconSizes)
      sizes.append(QSize(side, side));
    return sizes;
  }

  // The icon is square: asked for a rectangle, it fills the largest square inside.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::max(0, std::min(size.width(), size.height()));
    return QSize(side, side);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const int side = actualSize(size, mode, state).width();
    if (side == 0) return QPixmap();
    auto found = pixmaps_.find(side);
    if (found == pixmaps_.end())
      found = pixmaps_.emplace(side, QPixmap::fromImage(RenderAppIcon(side))).first;
    return found->second;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QSize square = actualSize(rect.size(), mode, state);
    if (square.isEmpty()) return;
    const qreal ratio = painter->device()->devicePixelRatioF();
    const int side = std::max(1, static_cast<int>(std::lround(square.width() * ratio)));
    QRect target(QPoint(), square);
    target.moveCenter(rect.center());
    painter->drawPixmap(target, pixmap(QSize(side, side), mode, state));
  }

 private:
  std::map<int, QPixmap> pixmaps_;  // by side, in device pixels
};

}  // namespace

QImage RenderAppIcon(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  PaintDescription(image, [](drawing::Painter& drawn) { drawing::DrawIcon(drawn); });
  return image;
}

QIcon AppIcon() {
  return QIcon(new AppIconEngine);
}

}  // namespace plimo
