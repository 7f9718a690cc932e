// SPDX-License-Identifier: MIT
// Builds the application icon from the green pawn picture. Each size is its own painting of the
// 50 x 50 picture scaled to fill the square exactly, so small sizes stay sharp instead of being
// shrunk from a large bitmap.
#include "icon.h"

#include <QPixmap>

#include "pictures.h"

namespace plimo {

QImage RenderAppIcon(int side) {
  const qreal ratio = static_cast<qreal>(side) / kPictureSize;
  QImage image = RenderPicture(Picture::PawnGreen, ratio).toImage();
  image.setDevicePixelRatio(1.0);
  return image;
}

QIcon AppIcon() {
  QIcon icon;
  for (int side : kAppIconSizes)
    icon.addPixmap(QPixmap::fromImage(RenderAppIcon(side)));
  return icon;
}

}  // namespace plimo
