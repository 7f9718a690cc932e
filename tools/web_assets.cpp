// SPDX-License-Identifier: MIT
// Draws the installed web app's icons into the folder given as the first argument, at each size
// given after it, with the window's own painter: icon-any-SIZE.png, the window's application icon,
// and icon-maskable-SIZE.png, the same on the background within the middle that every icon mask
// keeps. The page draws everything else it shows itself. Usage: web_assets OUTPUT_DIR ICON_SIZE...
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cmath>

#include "front_end.h"
#include "icon.h"

namespace {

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
  if (argc < 3) {
    QTextStream(stderr) << "usage: web_assets OUTPUT_DIR ICON_SIZE...\n";
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const QColor background = QColor::fromRgb(plimo::kBackground);
  bool written = out.mkpath(QStringLiteral("."));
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
    QTextStream(stderr) << "could not write the web app's icons into " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
