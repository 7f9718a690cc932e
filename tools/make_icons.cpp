// SPDX-License-Identifier: MIT
// Writes the application icon at the sizes given, laid out as an icon theme
// (THEME_DIR/<N>x<N>/apps/org.plimo.Plimo.png), for the build to install under
// share/icons/hicolor. The build passes the sizes, so the list lives in one place.
// Usage: make_icons THEME_DIR SIZE...
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QTextStream>

#include "icon.h"

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() < 3) {
    QTextStream(stderr) << "usage: make_icons THEME_DIR SIZE...\n";
    return 2;
  }
  const QDir theme(args.at(1));
  for (const QString& arg : args.mid(2)) {
    bool number = false;
    const int side = arg.toInt(&number);
    if (!number || side < 1 || side > 1024) {
      QTextStream(stderr) << "make_icons: '" << arg << "' is not an icon size in pixels\n";
      return 2;
    }
    const QString folder = QStringLiteral("%1x%1/apps").arg(side);
    const QString file = theme.filePath(folder + QStringLiteral("/org.plimo.Plimo.png"));
    const QImage icon = plimo::RenderAppIcon(side);
    if (!theme.mkpath(folder) || icon.size() != QSize(side, side) || !icon.save(file, "PNG")) {
      QTextStream(stderr) << "could not write " << file << "\n";
      return 1;
    }
  }
  return 0;
}
