// SPDX-License-Identifier: MIT
// Writes the picture sheets that web_bench.py's bare pages draw their board from, into the folder
// given as its argument: for each side the page once carried a sheet of (50, 100 and 200 device
// pixels), sheet-SIDE.webp, the eleven pictures side by side in the order of the pictures' table
// (looks.h) as the window draws them at that size, lossless up to 100 pixels and lossy at 90 above,
// as they were. A bare page drawing from one is what the page is measured against.
// Usage: bare_sheets OUTPUT_DIR
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextStream>

#include "looks.h"
#include "pictures.h"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: bare_sheets OUTPUT_DIR\n";
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(QStringLiteral("."))) return 1;
  for (const int side : {50, 100, 200}) {
    QImage sheet(side * plimo::kPictureCount, side, QImage::Format_RGB32);
    QPainter painter(&sheet);
    for (const plimo::PictureFacts& facts : plimo::kPictureFacts) {
      painter.drawImage(side * static_cast<int>(facts.picture), 0,
                        plimo::RenderPictureImage(facts.picture, side));
    }
    painter.end();
    QImageWriter writer(out.filePath(QStringLiteral("sheet-%1.webp").arg(side)), "webp");
    writer.setQuality(side <= 100 ? 100 : 90);
    if (!writer.write(sheet)) {
      QTextStream(stderr) << writer.fileName() << ": " << writer.errorString() << "\n";
      return 1;
    }
  }
  return 0;
}
