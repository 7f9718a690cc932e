// SPDX-License-Identifier: MIT
// Renders what the browser edition draws with, from the window's own code, into the folder given
// as the only argument: sheet-1.webp, sheet-2.webp and sheet-3.webp, the eleven pictures side by
// side in the palette's order as the window renders them at device pixel ratios 1, 2 and 3, in
// lossless WebP (a fifth smaller than PNG, which keeps the page small); and
// web_layout.h, the window's geometry (client size, every square's place, which holder a turn
// panel square shows) and its background colour, for the page's C++ front end to include.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextStream>

#include "accessible.h"
#include "layout.h"
#include "pictures.h"
#include "plimo_main.h"

namespace {

bool WriteSheet(const QDir& out, int ratio) {
  const int side = plimo::kPictureSize * ratio;
  QImage sheet(side * plimo::kPictureCount, side, QImage::Format_RGB32);
  QPainter painter(&sheet);
  for (const plimo::PictureFacts& facts : plimo::kPictureFacts) {
    QImage picture = plimo::RenderPicture(facts.picture, ratio).toImage();
    picture.setDevicePixelRatio(1.0);
    painter.drawImage(side * static_cast<int>(facts.picture), 0, picture);
  }
  painter.end();
  // Qt's WebP writer is lossless at quality 100.
  QImageWriter writer(out.filePath(QStringLiteral("sheet-%1.webp").arg(ratio)), "webp");
  writer.setQuality(100);
  if (writer.write(sheet)) return true;
  QTextStream(stderr) << writer.fileName() << ": " << writer.errorString() << "\n";
  return false;
}

bool WriteLayout(const QDir& out, const QColor& background) {
  namespace layout = plimo::layout;
  QFile file(out.filePath(QStringLiteral("web_layout.h")));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream text(&file);
  text << "// Written by tools/web_assets from the window's layout; do not edit.\n"
       << "#pragma once\n\nnamespace plimo::web {\n\n"
       << "inline constexpr int kClientWidth = " << layout::kClientSize.width() << ";\n"
       << "inline constexpr int kClientHeight = " << layout::kClientSize.height() << ";\n"
       << "inline constexpr int kSquareSide = " << layout::kCellSide << ";\n"
       << "inline constexpr unsigned kBackground = 0x" << Qt::hex << (background.rgb() & 0xffffffu)
       << Qt::dec << ";\n\n"
       << "// The window's squares in its order: the board cells by index, then the turn panel.\n"
       << "// holder is the panel square's holder, as a Picture value, or -1 for a board cell.\n"
       << "struct Square {\n  int x;\n  int y;\n  int holder;\n};\n"
       << "inline constexpr Square kSquares[" << layout::kSquareCount << "] = {\n";
  for (int square = 0; square < layout::kSquareCount; ++square) {
    const QRect rect = layout::SquareRect(square);
    const int holder =
        layout::IsPanelSquare(square) ? static_cast<int>(layout::PanelHolder(square)) : -1;
    text << "    {" << rect.x() << ", " << rect.y() << ", " << holder << "},\n";
  }
  text << "};\n\n}  // namespace plimo::web\n";
  return text.status() == QTextStream::Ok;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plimo::InstallAccessibility();  // as every program that makes the window does
  if (argc != 2) {
    QTextStream(stderr) << "usage: web_assets OUTPUT_DIR\n";
    return 2;
  }
  if (!QImageWriter::supportedImageFormats().contains("webp")) {
    QTextStream(stderr) << "web_assets: Qt cannot write WebP; install qt6-image-formats-plugins\n";
    return 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // The colour the window fills behind its squares, as its own palette gives it.
  const plimo::PlimoMain window;
  bool written =
      out.mkpath(QStringLiteral(".")) && WriteLayout(out, window.palette().color(QPalette::Window));
  for (int ratio : {1, 2, 3})
    written = written && WriteSheet(out, ratio);
  if (!written) {
    QTextStream(stderr) << "could not write the browser edition's pictures into " << argv[1]
                        << "\n";
    return 1;
  }
  return 0;
}
