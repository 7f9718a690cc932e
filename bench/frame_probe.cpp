// SPDX-License-Identifier: MIT
// Times what a person sees of a window on the window benchmark's Xvfb: launch to the finished
// first frame, and a click to the changed frame. It sleeps on the X connection until the server
// reports the window mapped or drawn into (DAMAGE), reads the board's area back only then, and
// clicks through XTEST, so it costs the program and the server next to nothing while a clock runs.
// The board's area and the cells' places come from the game window's own layout.
//
// Usage (the server comes from DISPLAY; the window is the one whose _NET_WM_PID is the program's):
//   frame_probe REFERENCE.png [CELL...] -- PROGRAM [ARG...]
//       prints the milliseconds from launch until the window is mapped and until its board area
//       shows exactly what the reference shows there; then clicks the middle of each board cell
//       given in turn and prints, a line each, the milliseconds from the button's release until
//       the board area changes. The program is terminated before the probe exits.
//   frame_probe PID REFERENCE.png
//       waits until the running program's board area shows the reference.
#include <QImage>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "image_checks.h"
#include "layout.h"

// Xlib's macros (None, Bool, Status...) clash with Qt's names, so it comes after Qt.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
constexpr QRect kBoard = plimo::layout::kBoardRect;
constexpr auto kTimeout = std::chrono::seconds(20);
constexpr int kWakeMilliseconds = 20;  // to notice a program that died without drawing

pid_t child = 0;
bool x_error = false;

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "frame_probe: %s\n", message.c_str());
  if (child > 0) kill(child, SIGTERM);
  std::exit(1);
}

double Since(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// Pictures compare by their pixels only, never by a colour space noted in a reference's file.
bool Same(const QImage& a, const QImage& b) {
  return plimo::test_support::ComparePixels(a, b).message.isEmpty();
}

class Server {
 public:
  Server() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) Fail("cannot open the display");
    XSetErrorHandler([](Display*, XErrorEvent*) {
      x_error = true;
      return 0;
    });
    int error_base = 0;
    if (!XDamageQueryExtension(display_, &damage_event_, &error_base)) Fail("no DAMAGE extension");
    net_wm_pid_ = XInternAtom(display_, "_NET_WM_PID", False);
    // Hear of every top-level window being mapped.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
  }
  ~Server() { XCloseDisplay(display_); }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // The program's mapped top-level window, or 0. Without a window manager every top-level window
  // is a child of the root.
  Window Find(pid_t pid) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    Window found = 0;
    unsigned int count = 0;
    XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      if (IsProgramsWindow(children[i], pid)) found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  bool IsProgramsWindow(Window window, pid_t pid) {
    XWindowAttributes attributes;
    x_error = false;
    if (!XGetWindowAttributes(display_, window, &attributes) || x_error ||
        attributes.map_state != IsViewable) {
      return false;
    }
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool same = XGetWindowProperty(display_, window, net_wm_pid_, 0, 1, False, XA_CARDINAL,
                                         &type, &format, &items, &after, &data) == Success &&
                      !x_error && items == 1 && *reinterpret_cast<long*>(data) == pid;
    if (data != nullptr) XFree(data);
    return same;
  }

  // The next event, waiting for it at most `wait_ms`.
  std::optional<XEvent> Next(int wait_ms) {
    if (XPending(display_) == 0) {
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      poll(&connection, 1, wait_ms);
      if (XPending(display_) == 0) return std::nullopt;
    }
    XEvent event;
    XNextEvent(display_, &event);
    return event;
  }
  bool HasQueued() { return XEventsQueued(display_, QueuedAlready) > 0; }

  // Asks the server to report every rectangle drawn into the window from now on.
  void WatchDrawing(Window window) { XDamageCreate(display_, window, XDamageReportRawRectangles); }

  bool IsDrawingOnBoard(const XEvent& event) const {
    if (event.type != damage_event_ + XDamageNotify) return false;
    XDamageNotifyEvent notify;
    std::memcpy(static_cast<void*>(&notify), &event, sizeof notify);
    return kBoard.intersects(
        QRect(notify.area.x, notify.area.y, notify.area.width, notify.area.height));
  }

  QImage GrabBoard(Window window) {
    x_error = false;
    XImage* image = XGetImage(display_, window, kBoard.x(), kBoard.y(), kBoard.width(),
                              kBoard.height(), AllPlanes, ZPixmap);
    if (image == nullptr || x_error) Fail("cannot read the window's pixels");
    // Xvfb's 24-bit screen keeps a pixel in a 32-bit word just as QImage's RGB32 does.
    if (image->bits_per_pixel != 32 || image->red_mask != 0xff0000) Fail("not a 24-bit screen");
    const QImage copy = QImage(reinterpret_cast<const uchar*>(image->data), image->width,
                               image->height, image->bytes_per_line, QImage::Format_RGB32)
                            .copy();
    XDestroyImage(image);
    return copy;
  }

  // Moves the pointer to `at` in the window, then presses or releases the first button there.
  void PointAt(Window window, QPoint at) {
    XWarpPointer(display_, 0, window, 0, 0, 0, 0, at.x(), at.y());
    XSync(display_, False);
  }
  void Button(bool press) {
    XTestFakeButtonEvent(display_, 1, press ? True : False, CurrentTime);
    XFlush(display_);
  }

 private:
  Display* display_;
  int damage_event_ = 0;
  Atom net_wm_pid_ = 0;
};

void CheckRunning(Clock::time_point start) {
  if (Clock::now() - start > kTimeout) Fail("timed out: the window did not show what was expected");
  if (child > 0 && waitpid(child, nullptr, WNOHANG) == child) {
    child = 0;
    Fail("the program exited before its window showed what was expected");
  }
}

// Waits until the board area equals `want` (or, with `unlike`, differs from it), reading it each
// time the server reports drawing there, and first straight away with `look_now`. The time
// returned is when that report arrived, or when the reading ended if more drawing was reported
// meanwhile.
Clock::time_point WaitForBoard(Server& server, Window window, const QImage& want, bool unlike,
                               Clock::time_point start, bool look_now) {
  for (;;) {
    CheckRunning(start);
    Clock::time_point told = Clock::now();
    if (!look_now) {
      const std::optional<XEvent> event = server.Next(kWakeMilliseconds);
      told = Clock::now();
      if (!event || !server.IsDrawingOnBoard(*event)) continue;
      while (server.HasQueued())
        server.Next(0);
    }
    look_now = false;
    if (Same(server.GrabBoard(window), want) != unlike) {
      return server.HasQueued() ? Clock::now() : told;
    }
  }
}

struct Shown {
  Window window = 0;
  Clock::time_point mapped;
  Clock::time_point shown;
};

// Waits for the program's window to be mapped, then to show the reference board.
Shown WaitUntilShown(Server& server, pid_t pid, const QImage& board, Clock::time_point start) {
  Shown shown{server.Find(pid), Clock::now(), {}};  // it may be up already
  while (shown.window == 0) {
    CheckRunning(start);
    const std::optional<XEvent> event = server.Next(kWakeMilliseconds);
    const Clock::time_point told = Clock::now();
    if (event && event->type == MapNotify && server.IsProgramsWindow(event->xmap.window, pid)) {
      shown = {event->xmap.window, told, {}};
    }
  }
  server.WatchDrawing(shown.window);
  // Look once straight away, for whatever was drawn before the server was asked to report it.
  shown.shown = WaitForBoard(server, shown.window, board, false, start, true);
  return shown;
}

QImage ReferenceBoard(const char* path) {
  QImage image(QString::fromLocal8Bit(path));
  if (image.isNull()) Fail(std::string("cannot read ") + path);
  return image.convertToFormat(QImage::Format_RGB32).copy(kBoard);
}

}  // namespace

int main(int argc, char* argv[]) {
  int split = 1;
  while (split < argc && std::strcmp(argv[split], "--") != 0)
    ++split;
  if (split == 3 && argc == 3) {  // PID REFERENCE.png
    Server server;
    WaitUntilShown(server, std::atoi(argv[1]), ReferenceBoard(argv[2]), Clock::now());
    return 0;
  }
  if (split < 2 || split + 1 >= argc) {
    std::fprintf(stderr,
                 "usage: frame_probe REFERENCE.png [CELL...] -- PROGRAM [ARG...]\n"
                 "       frame_probe PID REFERENCE.png\n");
    return 2;
  }

  // Listen to the server and read the reference before the clock starts.
  Server server;
  const QImage board = ReferenceBoard(argv[1]);
  const Clock::time_point launched = Clock::now();
  child = fork();
  if (child < 0) Fail("cannot fork");
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // it dies with the probe if the probe is killed first
    execvp(argv[split + 1], argv + split + 1);
    _exit(127);
  }
  const Shown shown = WaitUntilShown(server, child, board, launched);
  std::printf("%.3f %.3f\n", Since(launched, shown.mapped), Since(launched, shown.shown));

  if (split > 2) std::this_thread::sleep_for(milliseconds(500));
  for (int i = 2; i < split; ++i) {
    server.PointAt(
        shown.window,
        plimo::layout::BoardCellRect(static_cast<plimo::CellIndex>(std::atoi(argv[i]))).center());
    std::this_thread::sleep_for(milliseconds(150));
    server.Button(true);
    std::this_thread::sleep_for(milliseconds(10));
    const QImage before = server.GrabBoard(shown.window);
    while (server.Next(0)) {  // forget what was drawn so far; only what follows counts
    }
    // The game acts on the release, so the clock starts there.
    const Clock::time_point released = Clock::now();
    server.Button(false);
    std::printf("%.3f\n",
                Since(released, WaitForBoard(server, shown.window, before, true, released, false)));
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return 0;
}
