// SPDX-License-Identifier: MIT
// The program's start: create the game's window and run the event loop until it is closed.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "accessible.h"
#include "language.h"
#include "plimo_main.h"

// Sanitizer builds check for leaks at exit, which the way the program leaves below skips, so it
// asks for the check itself.
#if defined(__SANITIZE_ADDRESS__)
#define PLIMO_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define PLIMO_LEAK_CHECK 1
#endif
#endif
#ifdef PLIMO_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Desktops match the running window to its menu entry, and so to its icon, by these names.
  QApplication::setApplicationName(QStringLiteral("plimo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.plimo.Plimo"));
  plimo::UsePlayersLanguage();    // before the window, whose words it chooses
  plimo::InstallAccessibility();  // before the window, which screen readers may already watch
  plimo::PlimoMain window;
  window.show();
  const int status = QApplication::exec();
  // Nothing is saved at exit, and Qt's Wayland teardown can deadlock (QtWaylandClient::
  // QWaylandDisplay::~QWaylandDisplay waits for its event threads), so the program skips it.
  std::fflush(nullptr);
#ifdef PLIMO_LEAK_CHECK
  __lsan_do_leak_check();
#endif
  std::_Exit(status);
}
