// SPDX-License-Identifier: MIT
// The program's start: create the game's window and run the event loop until it is closed.
#include <QApplication>

#include "plimo_main.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Desktops match the running window to its menu entry, and so to its icon, by these names.
  QApplication::setApplicationName(QStringLiteral("plimo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.plimo.Plimo"));
  plimo::PlimoMain window;
  window.show();
  return QApplication::exec();
}
