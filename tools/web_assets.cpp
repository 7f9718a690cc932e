// SPDX-License-Identifier: MIT
// Renders what the browser edition is made of, from the window's own code, into the folder given
// as the first argument: a picture sheet for each side in the front end's list (fit::kSheetSides),
// sheet-SIDE.webp, the eleven pictures side by side in the order of the pictures' table (looks.h)
// as the window renders them at that size, in lossless WebP (a fifth smaller than PNG, which keeps
// the page small); the front end's background colour as background.txt ("#rrggbb"), for the page's
// theme colour and its app's manifest; the installed app's icons at each size given after the
// folder, icon-any-SIZE.png (the window's own application icon) and icon-maskable-SIZE.png (the
// same on the background, within the middle that every icon mask keeps); and facts.json, what the
// page needs to know before its WebAssembly is ready, so that it can start on it at once: for
// each sheet the largest device pixel ratio at which the window's own squares are drawn from it,
// the sheet to decode first at the screen's ratio. Everything else the page lays out comes from the
// front end's geometry, as the window's does. Usage: web_assets OUTPUT_DIR ICON_SIZE...
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextStream>
#include <cmath>

#include "fit.h"
#include "front_end.h"
#include "icon.h"
#include "pictures.h"

namespace {

// The quality of the sheets stored lossy, out of 100.
constexpr int kLossyQuality = 90;

bool WriteSheet(const QDir& out, int side) {
  QImage sheet(side * plimo::kPictureCount, side, QImage::Format_RGB32);
  QPainter painter(&sheet);
  for (const plimo::PictureFacts& facts : plimo::kPictureFacts) {
    painter.drawImage(side * static_cast<int>(facts.picture), 0,
                      plimo::RenderPictureImage(facts.picture, side));
  }
  painter.end();
  // Qt's WebP writer is lossless at quality 100. The sheets of the window's pixels at ratios 1 and
  // 2 are lossless, so that at the window's size the page draws exactly the window's pixels; a
  // larger sheet draws squares of other sizes only, and is stored lossy, at a third of the size,
  // which keeps the page small.
  QImageWriter writer(out.filePath(QStringLiteral("sheet-%1.webp").arg(side)), "webp");
  writer.setQuality(side <= 2 * plimo::geometry::kSquareSide ? 100 : kLossyQuality);
  if (writer.write(sheet)) return true;
  QTextStream(stderr) << writer.fileName() << ": " << writer.errorString() << "\n";
  return false;
}

bool WriteText(const QDir& out, const QString& name, const QString& content) {
  QFile file(out.filePath(name));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream text(&file);
  text << content;
  return text.status() == QTextStream::Ok;
}

bool WriteBackground(const QDir& out) {
  return WriteText(out, QStringLiteral("background.txt"),
                   QStringLiteral("#%1\n").arg(plimo::kBackground, 6, 16, QLatin1Char('0')));
}

// What the page starts on before its WebAssembly is ready, as JSON: for each sheet the largest
// ratio whose window-sized squares (kSquareSide CSS pixels) it holds without scaling up, which is
// the sheet SheetFor picks at that ratio for such squares.
bool WriteFacts(const QDir& out) {
  QString ratios;
  for (const int side : plimo::fit::kSheetSides) {
    ratios += QStringLiteral("%1%2")
                  .arg(ratios.isEmpty() ? "" : ",")
                  .arg(static_cast<double>(side) / plimo::geometry::kSquareSide);
  }
  return WriteText(out, QStringLiteral("facts.json"),
                   QStringLiteral("{\"sheet_ratios\":[%1]}\n").arg(ratios));
}

// The app's icons at `side`: the application icon as it is, and for masks that may cut it to any
// shape, the icon at three quarters of the side, centred on the background, so that its ring lies
// within the middle circle of four fifths of the side that every mask keeps.
bool WriteIcons(const QDir& out, int side, const QColor& background) {
  const QImage icon = plimo::RenderAppIcon(side);
  QImage maskable(side, side, QImage::Format_RGB32);
  maskable.fill(background);
  const int inner = static_cast<int>(std::lround(side * 0.75));
  QPainter painter(&maskable);
  painter.drawImage((side - inner) / 2, (side - inner) / 2, plimo::RenderAppIcon(inner));
  painter.end();
  return icon.save(out.filePath(QStringLiteral("icon-any-%1.png").arg(side)), "PNG") &&
         maskable.save(out.filePath(QStringLiteral("icon-maskable-%1.png").arg(side)), "PNG");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    QTextStream(stderr) << "usage: web_assets OUTPUT_DIR ICON_SIZE...\n";
    return 2;
  }
  if (!QImageWriter::supportedImageFormats().contains("webp")) {
    QTextStream(stderr) << "web_assets: Qt cannot write WebP; install qt6-image-formats-plugins\n";
    return 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const QColor background = QColor::fromRgb(plimo::kBackground);
  bool written = out.mkpath(QStringLiteral(".")) && WriteBackground(out) && WriteFacts(out);
  for (const int side : plimo::fit::kSheetSides)
    written = written && WriteSheet(out, side);
  for (int arg = 2; arg < argc; ++arg) {
    bool number = false;
    const int side = QString::fromLocal8Bit(argv[arg]).toInt(&number);
    if (!number || side < 16 || side > 1024) {
      QTextStream(stderr) << "web_assets: '" << argv[arg] << "' is not an icon size in pixels\n";
      return 2;
    }
    written = written && WriteIcons(out, side, background);
  }
  if (!written) {
    QTextStream(stderr) << "could not write the browser edition's assets into " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
