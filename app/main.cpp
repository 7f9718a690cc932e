// The program's start: create the game's window and run the event loop until it is closed.
#include <QApplication>

#include "window/plimo_main.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  plimo::PlimoMain window;
  window.show();
  return QApplication::exec();
}
