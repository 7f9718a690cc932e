// SPDX-License-Identifier: MIT
// Writes a PNG contact sheet of the game's eleven pictures to the path given as the first
// argument, for checking the art by eye. Each picture appears at its real 1x
// size, blown up 4x pixel for pixel (to judge what a normal screen shows), and rendered at a
// device pixel ratio of 4 (to judge a high-density screen), with its name underneath.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextStream>

#include "pictures.h"

namespace {

// Three rows of four: the pawns, their movable markers, then the empty and hole cells.
constexpr int kColumnsOnSheet = 4;
constexpr int kZoom = 4;
constexpr int kGap = 16;
constexpr int kLabelHeight = 28;
constexpr int kBig = plimo::geometry::kSquareSide * kZoom;
constexpr int kCellWidth = plimo::geometry::kSquareSide + kBig * 2 + kGap * 4;
constexpr int kCellHeight = kBig + kLabelHeight + kGap * 2;

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: picture_sheet OUTPUT.png\n";
    return 2;
  }

  const int rows = (plimo::kPictureCount + kColumnsOnSheet - 1) / kColumnsOnSheet;
  QImage sheet(kCellWidth * kColumnsOnSheet, kCellHeight * rows, QImage::Format_RGB32);
  sheet.fill(QColor(72, 72, 80));

  QPainter painter(&sheet);
  QFont font = painter.font();
  font.setPixelSize(18);
  painter.setFont(font);
  painter.setPen(Qt::white);

  for (int i = 0; i < plimo::kPictureCount; ++i) {
    const plimo::PictureFacts& facts = plimo::kPictureFacts[static_cast<std::size_t>(i)];
    const plimo::Picture picture = facts.picture;
    const int left = (i % kColumnsOnSheet) * kCellWidth + kGap;
    const int top = (i / kColumnsOnSheet) * kCellHeight + kGap;

    const QImage actual = plimo::RenderPicture(picture, 1.0).toImage();
    painter.drawImage(left, top, actual);
    const int zoomed_left = left + plimo::geometry::kSquareSide + kGap;
    painter.drawImage(zoomed_left, top,
                      actual.scaled(kBig, kBig, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    QImage dense = plimo::RenderPicture(picture, kZoom).toImage();
    dense.setDevicePixelRatio(1.0);
    painter.drawImage(zoomed_left + kBig + kGap, top, dense);

    const QRect label(left, top + kBig, kCellWidth - 2 * kGap, kLabelHeight);
    painter.drawText(
        label, Qt::AlignCenter,
        QString::fromLatin1(facts.name.data(), static_cast<qsizetype>(facts.name.size())));
  }
  painter.end();

  if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    QTextStream(stderr) << "could not write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
