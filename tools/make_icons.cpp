// Writes one PNG of the application icon at a given size, for the build to install into the
// desktop's icon theme. Usage: make_icons SIZE OUTPUT.png
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QTextStream>

#include "window/icon.h"

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  bool size_ok = false;
  const int side = argc == 3 ? QString::fromLocal8Bit(argv[1]).toInt(&size_ok) : 0;
  if (!size_ok || side < 1) {
    QTextStream(stderr) << "usage: make_icons SIZE OUTPUT.png\n";
    return 2;
  }
  const QImage icon = plimo::RenderAppIcon(side);
  if (icon.size() != QSize(side, side) || !icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    QTextStream(stderr) << "could not write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
