// SPDX-License-Identifier: MIT
// A plug-in for the Weston compositor, used by the Wayland test: when Weston receives a signal
// of the plug-in's own it asks every window on screen to close (xdg_toplevel.close), as a desktop
// does when the user clicks a window's close button or closes it from the task bar. Weston loads
// it with --modules=PATH, and it writes the number of that signal to Weston's log; it is built
// without sanitizers because it runs inside Weston's process.
#include <algorithm>
#include <csignal>
#include <vector>

// Up to Weston 11 the window-management half of libweston was a library of its own with its own
// header; from 12 on it is part of libweston. The calls used here are the same in both.
extern "C" {
#include <libweston/libweston.h>
#if __has_include(<libweston/desktop.h>)
#include <libweston/desktop.h>
#else
#include <libweston-desktop/libweston-desktop.h>
#endif
}

namespace {

// Weston gives meaning to several signals of its own (it ends on SIGTERM and, in newer releases,
// on SIGUSR2 too; SIGUSR1 serves its console and X server handling), but to no real-time one.
int CloseSignal() {
  return SIGRTMIN + 1;
}

struct CloseWindows {
  weston_compositor* compositor = nullptr;
  wl_event_source* signal_source = nullptr;
  wl_listener compositor_destroyed{};
};

int CloseEveryWindow(int, void* data) {
  auto* self = static_cast<CloseWindows*>(data);
  // A window may have a view on several layers or outputs; it is asked once.
  std::vector<weston_desktop_surface*> asked;
  weston_layer* layer = nullptr;
  wl_list_for_each(layer, &self->compositor->layer_list, link) {
    weston_view* view = nullptr;
    wl_list_for_each(view, &layer->view_list.link, layer_link.link) {
      if (!weston_surface_is_desktop_surface(view->surface)) continue;
      weston_desktop_surface* window = weston_surface_get_desktop_surface(view->surface);
      if (std::find(asked.begin(), asked.end(), window) != asked.end()) continue;
      asked.push_back(window);
      const char* title = weston_desktop_surface_get_title(window);
      weston_log("close-windows: asking \"%s\" to close\n", title ? title : "");
      weston_desktop_surface_close(window);
    }
  }
  if (asked.empty()) weston_log("close-windows: no window to close\n");
  return 0;
}

void OnCompositorDestroyed(wl_listener* listener, void*) {
  CloseWindows* self = wl_container_of(listener, self, compositor_destroyed);
  wl_event_source_remove(self->signal_source);
  delete self;
}

}  // namespace

extern "C" WL_EXPORT int wet_module_init(weston_compositor* compositor, int*, char*[]) {
  auto* self = new CloseWindows;
  self->compositor = compositor;
  self->signal_source = wl_event_loop_add_signal(wl_display_get_event_loop(compositor->wl_display),
                                                 CloseSignal(), CloseEveryWindow, self);
  if (self->signal_source == nullptr) {
    delete self;
    return -1;
  }
  if (!weston_compositor_add_destroy_listener_once(compositor, &self->compositor_destroyed,
                                                   OnCompositorDestroyed)) {
    wl_event_source_remove(self->signal_source);
    delete self;
    return -1;
  }
  weston_log("close-windows: signal %d closes every window\n", CloseSignal());
  return 0;
}
