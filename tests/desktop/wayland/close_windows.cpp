// SPDX-License-Identifier: MIT
// A plug-in for the Weston compositor, used by the Wayland test. After each request it writes
// what each window on screen has told the compositor (title, application id, minimum and maximum
// size, window geometry, the part of its surface marked opaque) and how many times its client has
// committed to the file named by $WINDOW_FACTS. When Weston receives a signal of the plug-in's
// own, SIGRTMIN+1, it asks every window to close (xdg_toplevel.close), as a desktop does when the
// user clicks a window's close button or presses Alt+F4. Weston loads it with --modules=PATH; it
// is built without sanitizers because it runs inside Weston's process.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

struct Plugin {
  weston_compositor* compositor = nullptr;
  wl_event_loop* loop = nullptr;
  std::string facts;
  wl_event_source* write_pending = nullptr;
};

// What is known of a client from its requests, kept until it disconnects. libweston 10 does not
// tell a window's size limits (its xdg-shell leaves them out of the desktop-surface interface),
// so they are taken from the requests; a client here has one toplevel.
struct Client {
  Plugin* plugin = nullptr;
  int commits = 0;
  weston_size min{}, max{};
  wl_listener destroyed{};
};

void WriteFacts(void* data);

void ScheduleWrite(Plugin* self) {
  if (self->write_pending != nullptr) return;
  self->write_pending = wl_event_loop_add_idle(self->loop, WriteFacts, self);
}

void ForgetClient(wl_listener* listener, void*) {
  Client* client = wl_container_of(listener, client, destroyed);
  ScheduleWrite(client->plugin);  // once its windows are gone
  delete client;
}

Client* Known(Plugin* self, wl_client* wl) {
  if (wl_listener* listener = wl_client_get_destroy_listener(wl, ForgetClient)) {
    Client* client = wl_container_of(listener, client, destroyed);
    return client;
  }
  auto* client = new Client;
  client->plugin = self;
  client->destroyed.notify = ForgetClient;
  wl_client_add_destroy_listener(wl, &client->destroyed);
  return client;
}

// The windows on screen, each once although it may have a view on several layers or outputs.
std::vector<weston_desktop_surface*> Windows(const Plugin* self) {
  std::vector<weston_desktop_surface*> windows;
  weston_layer* layer = nullptr;
  wl_list_for_each(layer, &self->compositor->layer_list, link) {
    weston_view* view = nullptr;
    wl_list_for_each(view, &layer->view_list.link, layer_link.link) {
      if (!weston_surface_is_desktop_surface(view->surface)) continue;
      weston_desktop_surface* window = weston_surface_get_desktop_surface(view->surface);
      if (std::find(windows.begin(), windows.end(), window) == windows.end())
        windows.push_back(window);
    }
  }
  return windows;
}

// Writes the facts as key=value lines, replacing the file whole so that a reader never sees half.
// It runs once the compositor has gone through the requests that came, since libweston applies
// a window's new state as it handles a commit.
void WriteFacts(void* data) {
  auto* self = static_cast<Plugin*>(data);
  self->write_pending = nullptr;
  const std::string written = self->facts + ".new";
  FILE* out = std::fopen(written.c_str(), "w");
  if (out == nullptr) {
    weston_log("close-windows: cannot write %s\n", written.c_str());
    return;
  }
  const std::vector<weston_desktop_surface*> windows = Windows(self);
  for (weston_desktop_surface* window : windows) {
    weston_surface* surface = weston_desktop_surface_get_surface(window);
    const Client* client = Known(self, wl_resource_get_client(surface->resource));
    const char* title = weston_desktop_surface_get_title(window);
    const char* app_id = weston_desktop_surface_get_app_id(window);
    const weston_geometry geometry = weston_desktop_surface_get_geometry(window);
    std::fprintf(out, "title=%s\napp_id=%s\nmin=%d %d\nmax=%d %d\ngeometry=%d %d %d %d\n",
                 title ? title : "", app_id ? app_id : "", client->min.width, client->min.height,
                 client->max.width, client->max.height, geometry.x, geometry.y, geometry.width,
                 geometry.height);
    const pixman_box32_t* box = pixman_region32_extents(&surface->opaque);
    if (int count = pixman_region32_n_rects(&surface->opaque); count == 1) {
      std::fprintf(out, "opaque=%d %d %d %d\n", box->x1, box->y1, box->x2 - box->x1,
                   box->y2 - box->y1);
    } else {
      std::fprintf(out, "opaque=%d rectangles\n", count);
    }
    std::fprintf(out, "commits=%d\n", client->commits);
  }
  std::fprintf(out, "windows=%zu\n", windows.size());
  if (std::fclose(out) != 0 || std::rename(written.c_str(), self->facts.c_str()) != 0)
    weston_log("close-windows: cannot write %s\n", self->facts.c_str());
}

void OnMessage(void* data, wl_protocol_logger_type type, const wl_protocol_logger_message* m) {
  if (type != WL_PROTOCOL_LOGGER_REQUEST) return;
  auto* self = static_cast<Plugin*>(data);
  Client* client = Known(self, wl_resource_get_client(m->resource));
  const std::string message =
      std::string(wl_resource_get_class(m->resource)) + "." + m->message->name;
  if (message == "wl_surface.commit") ++client->commits;
  if (message == "xdg_toplevel.set_min_size" || message == "xdg_toplevel.set_max_size") {
    weston_size& size = message == "xdg_toplevel.set_min_size" ? client->min : client->max;
    size = {m->arguments[0].i, m->arguments[1].i};
  }
  ScheduleWrite(self);
}

int CloseEveryWindow(int, void* data) {
  auto* self = static_cast<Plugin*>(data);
  for (weston_desktop_surface* window : Windows(self)) {
    const char* title = weston_desktop_surface_get_title(window);
    weston_log("close-windows: asking \"%s\" to close\n", title ? title : "");
    weston_desktop_surface_close(window);
  }
  return 0;
}

}  // namespace

extern "C" WL_EXPORT int wet_module_init(weston_compositor* compositor, int*, char*[]) {
  const char* facts = std::getenv("WINDOW_FACTS");
  if (facts == nullptr || *facts == '\0') {
    weston_log("close-windows: WINDOW_FACTS names no file to write the windows' facts to\n");
    return -1;
  }
  // Weston unloads no module while it runs, so the plug-in lives as long as the compositor.
  wl_display* display = compositor->wl_display;
  auto* self = new Plugin{compositor, wl_display_get_event_loop(display), facts};
  // Weston gives meaning to several signals of its own (it ends on SIGTERM and, in newer
  // releases, on SIGUSR2 too; SIGUSR1 serves its console and X server handling), but to no
  // real-time one.
  if (wl_event_loop_add_signal(self->loop, SIGRTMIN + 1, CloseEveryWindow, self) == nullptr ||
      wl_display_add_protocol_logger(display, OnMessage, self) == nullptr)
    return -1;
  WriteFacts(self);  // which tells the test that the plug-in is ready
  return 0;
}
