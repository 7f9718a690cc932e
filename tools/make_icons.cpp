// SPDX-License-Identifier: MIT
// Writes the application icon at every size desktops look for, laid out as an icon theme
// (THEME_DIR/<N>x<N>/apps/org.plimo.Plimo.png), for the build to install under
// share/icons/hicolor.
// Usage: make_icons THEME_DIR
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QTextStream>

#include "icon.h"

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: make_icons THEME_DIR\n";
    return 2;
  }
  const QDir theme(QString::fromLocal8Bit(argv[1]));
  for (int side : plimo::kAppIconSizes) {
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
