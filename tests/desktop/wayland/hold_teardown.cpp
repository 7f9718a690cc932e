// SPDX-License-Identifier: MIT
// A library the Wayland test preloads into the program (LD_PRELOAD) so that Qt's teardown of its
// Wayland connection never finishes, as happens when Qt's Wayland event threads deadlock at exit:
// QtWaylandClient::QWaylandDisplay::~QWaylandDisplay then waits in QThread::wait for an event
// thread stuck in wl_display_read_events. Here the same destructor is held at its last step,
// wl_display_disconnect, which nothing else calls while the program runs; every time, not by
// chance. A program that waits for that teardown after its window is closed never ends.
#include <unistd.h>

extern "C" void wl_display_disconnect(struct wl_display*) {
  for (;;)
    pause();
}
