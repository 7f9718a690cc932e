// SPDX-License-Identifier: MIT
// Image checks for the window's tests, the icon checker, the screenshots' check and the window
// benchmark's probe: two images compared pixel by pixel, and whether an image looks like the
// game's icon.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace plimo::test_support {

// Where two images differ by more than `tolerance` in a channel, alpha too, row by row (nowhere
// if their sizes differ), and what to say of it, empty when they match. Only pixels count, never
// formats or colour spaces.
struct PixelDifferences {
  std::vector<QPoint> at;
  QString message;
};
inline PixelDifferences ComparePixels(const QImage& actual, const QImage& expected,
                                      int tolerance = 0) {
  if (actual.size() != expected.size()) {
    return {{},
            QString::asprintf("%d x %d pixels, expected %d x %d", actual.width(), actual.height(),
                              expected.width(), expected.height())};
  }
  // Both read as #AARRGGBB words; in RGB32 the alpha byte means nothing, so it reads as opaque.
  const bool alpha = actual.hasAlphaChannel() || expected.hasAlphaChannel();
  const auto format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  const QImage a = actual.convertToFormat(format), b = expected.convertToFormat(format);
  const QRgb opaque = alpha ? 0 : 0xff000000;
  PixelDifferences differences;
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* row_a = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* row_b = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    if (std::equal(row_a, row_a + a.width(), row_b)) continue;
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = row_a[x] | opaque, q = row_b[x] | opaque;
      int apart = 0;  // in the channel furthest apart, of the four bytes of #AARRGGBB
      for (int shift = 0; shift < 32 && p != q; shift += 8)
        apart = std::max(apart, std::abs(int(p >> shift & 0xff) - int(q >> shift & 0xff)));
      worst = std::max(worst, apart);
      if (apart > tolerance) differences.at.emplace_back(x, y);
    }
  }
  if (differences.at.empty()) return differences;
  const QPoint first = differences.at.front();
  differences.message = QString::asprintf(
      "%zu of %d x %d pixels differ by more than %d, the first at (%d, %d): #%08x, expected #%08x; "
      "the largest difference in a channel is %d",
      differences.at.size(), a.width(), a.height(), tolerance, first.x(), first.y(), a.pixel(first),
      b.pixel(first), worst);
  return differences;
}

// Empty when `image` looks like the game's icon `size` px a side: that size, with an alpha
// channel, an opaque green ball with the green player's mark, a dark pip, in the middle, and fully
// transparent corners; otherwise what is wrong.
inline QString IconProblem(const QImage& image, int size) {
  if (image.size() != QSize(size, size))
    return QString::asprintf("is %d x %d, not %d x %d", image.width(), image.height(), size, size);
  if (!image.hasAlphaChannel()) return QStringLiteral("has no alpha channel");
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  // The ball below its middle, clear of the pip: a third of the way down to its rim.
  const QPoint ball(size / 2, size * 2 / 3);
  const QRgb body = argb.pixel(ball);
  if (qAlpha(body) < 255 || 4 * qGreen(body) <= 255 ||
      qGreen(body) <= 2 * std::max(qRed(body), qBlue(body))) {
    return QString::asprintf("is #%08x at (%d, %d), not an opaque green", body, ball.x(), ball.y());
  }
  const QRgb middle = argb.pixel(size / 2, size / 2);
  if (2 * qGreen(middle) > qGreen(body)) {
    return QString::asprintf("is #%08x in the middle, (%d, %d), not darkened by a pip", middle,
                             size / 2, size / 2);
  }
  const int last = size - 1;
  for (const QPoint at : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
    if (qAlpha(argb.pixel(at)) > 0)
      return QString::asprintf("is not transparent at (%d, %d): #%08x", at.x(), at.y(),
                               argb.pixel(at));
  }
  return {};
}

}  // namespace plimo::test_support
