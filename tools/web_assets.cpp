// SPDX-License-Identifier: MIT
// Renders what the browser edition draws with, from the window's own code, into the folder given
// as the only argument: sheet-1.webp, sheet-2.webp and sheet-3.webp, the eleven pictures side by
// side in the palette's order as the window renders them at device pixel ratios 1, 2 and 3, in
// lossless WebP (a fifth smaller than PNG, which keeps the page small); and
// background.h, the colour the window fills behind its squares, for the page's C++ to include.
// Everything else the page lays out comes from the front end's geometry, as the window's does.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextStream>

#include "accessible.h"
#include "pictures.h"
#include "plimo_main.h"

namespace {

bool WriteSheet(const QDir& out, int ratio) {
  const int side = plimo::geometry::kSquareSide * ratio;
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

bool WriteBackground(const QDir& out, const QColor& background) {
  QFile file(out.filePath(QStringLiteral("background.h")));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream text(&file);
  text << "// Written by tools/web_assets from the window's palette; do not edit.\n"
       << "#pragma once\n\nnamespace plimo::web {\n\n"
       << "inline constexpr unsigned kBackground = 0x" << Qt::hex << (background.rgb() & 0xffffffu)
       << Qt::dec << ";\n\n}  // namespace plimo::web\n";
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
  bool written = out.mkpath(QStringLiteral(".")) &&
                 WriteBackground(out, window.palette().color(QPalette::Window));
  for (int ratio : {1, 2, 3})
    written = written && WriteSheet(out, ratio);
  if (!written) {
    QTextStream(stderr) << "could not write the browser edition's pictures into " << argv[1]
                        << "\n";
    return 1;
  }
  return 0;
}
