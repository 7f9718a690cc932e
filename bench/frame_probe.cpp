// SPDX-License-Identifier: MIT
// Times what a person sees of a window on an X server, for the window benchmark: launch to the
// finished first frame, and a click to the changed frame. It sleeps on the X connection until the
// server reports a mapped window or drawing into it (DAMAGE), and clicks through XTEST as xdotool
// does, so it costs the program and the server next to nothing while a clock runs.
//
// Usage (the server comes from DISPLAY; RECT is X,Y,W,H in the window's own coordinates):
//   frame_probe learn TITLE RECT PPM_FILE -- PROGRAM [ARG...]
//       starts PROGRAM, lets its window settle, prints the pixel hash of RECT and writes the
//       whole window to PPM_FILE as the reference picture the hash stands for.
//   frame_probe wait TITLE RECT HASH
//       waits until the window titled TITLE shows HASH in RECT.
//   frame_probe first-frame TITLE RECT HASH -- PROGRAM [ARG...]
//       starts PROGRAM and prints the milliseconds until its window is mapped and until RECT
//       shows HASH.
//   frame_probe clicks TITLE RECT HASH STEP... -- PROGRAM [ARG...]
//       starts PROGRAM and waits for HASH; then for each STEP, written CX,CY:RECT, clicks the left
//       button at (CX,CY) and prints the milliseconds from the button's release until the pixels
//       of the step's RECT change.
// A program the probe started is terminated before the probe exits.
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
#ifdef FRAME_PROBE_SHM
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr auto kTimeout = std::chrono::seconds(20);
// How often the probe wakes without being told anything, to notice a program that died.
constexpr int kIdleWakeMilliseconds = 20;
constexpr auto kSettle = milliseconds(1500);
constexpr auto kBeforeClicks = milliseconds(500);
constexpr auto kBetweenClicks = milliseconds(150);
constexpr auto kPressToRelease = milliseconds(10);

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Intersects(const Rect& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height;
  }
};

struct Step {
  int x = 0;
  int y = 0;
  Rect watch;
};

pid_t child = 0;
bool x_error = false;

int OnXError(Display*, XErrorEvent*) {
  x_error = true;
  return 0;
}

void StopChild() {
  if (child <= 0) return;
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  child = 0;
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "frame_probe: %s\n", message.c_str());
  StopChild();
  std::exit(1);
}

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

Rect ParseRect(const char* text) {
  Rect rect;
  int used = 0;
  if (std::sscanf(text, "%d,%d,%d,%d%n", &rect.x, &rect.y, &rect.width, &rect.height, &used) != 4 ||
      text[used] != '\0' || rect.width <= 0 || rect.height <= 0) {
    Fail(std::string("not a rectangle X,Y,W,H: ") + text);
  }
  return rect;
}

Step ParseStep(const char* text) {
  Step step;
  int used = 0;
  if (std::sscanf(text, "%d,%d:%n", &step.x, &step.y, &used) != 2 || used == 0) {
    Fail(std::string("not a step CX,CY:X,Y,W,H: ") + text);
  }
  step.watch = ParseRect(text + used);
  return step;
}

std::uint64_t ParseHash(const char* text) {
  char* end = nullptr;
  const std::uint64_t hash = std::strtoull(text, &end, 16);
  if (end == text || *end != '\0') Fail(std::string("not a hash: ") + text);
  return hash;
}

// Starts the program given after "--"; it dies with the probe if the probe is killed first.
void Launch(char** argv) {
  if (argv[0] == nullptr) Fail("no program given after --");
  child = fork();
  if (child < 0) Fail("cannot fork");
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execvp(argv[0], argv);
    _exit(127);
  }
}

void CheckChildRunning() {
  if (child <= 0) return;
  if (waitpid(child, nullptr, WNOHANG) == child) {
    child = 0;
    Fail("the program exited before its window showed what was expected");
  }
}

std::uint64_t HashImage(const XImage* image) {
  // FNV-1a over whole pixel values.
  std::uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](std::uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  const unsigned long colour_bits = image->red_mask | image->green_mask | image->blue_mask;
  if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst && colour_bits != 0) {
    // The usual 24-bit server: read the words directly, ignoring the unused top byte.
    const auto mask = static_cast<std::uint32_t>(colour_bits);
    for (int y = 0; y < image->height; ++y) {
      const char* row = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
      for (int x = 0; x < image->width; ++x) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, row + 4 * x, sizeof pixel);
        mix(pixel & mask);
      }
    }
  } else {
    XImage* readable = const_cast<XImage*>(image);
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x)
        mix(XGetPixel(readable, x, y));
    }
  }
  return hash;
}

class Server {
 public:
  Server() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) Fail("cannot open the display");
    XSetErrorHandler(OnXError);
    root_ = DefaultRootWindow(display_);
    int error_base = 0;
    // libXdamage also settles the extension's version with the server here.
    if (!XDamageQueryExtension(display_, &damage_event_, &error_base)) {
      Fail("the X server has no DAMAGE extension");
    }
    int event_base = 0;
    int major = 0;
    int minor = 0;
    xtest_ = XTestQueryExtension(display_, &event_base, &error_base, &major, &minor);
#ifdef FRAME_PROBE_SHM
    shm_ = XShmQueryExtension(display_);
#endif
    // Hear of every top-level window being mapped or unmapped.
    XSelectInput(display_, root_, SubstructureNotifyMask);
    XSync(display_, False);
  }
  ~Server() {
#ifdef FRAME_PROBE_SHM
    for (auto& [size, image] : shm_images_) {
      XShmDetach(display_, &image.segment);
      XDestroyImage(image.image);
      shmdt(image.segment.shmaddr);
    }
#endif
    XCloseDisplay(display_);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // The viewable top-level window titled `title`, or None. Without a window manager every
  // program's top-level window is a child of the root.
  Window Find(const std::string& title) {
    Window root_return = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, root_, &root_return, &parent, &children, &count)) return None;
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
      if (NameOf(children[i]) == title && IsMapped(children[i])) found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  std::string NameOf(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    x_error = false;
    std::string name;
    if (XGetWindowProperty(display_, window, XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) == Success &&
        !x_error && data != nullptr && format == 8) {
      name.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data != nullptr) XFree(data);
    return name;
  }

  // Asks the server to report every rectangle drawn into `window` from now on. Raw rectangles
  // keep coming without the damage ever being subtracted.
  void WatchDrawing(Window window) {
    XDamageCreate(display_, window, XDamageReportRawRectangles);
  }

  // Whether `event` reports drawing into `window` that touches `rect`.
  bool IsDrawingIn(const XEvent& event, Window window, const Rect& rect) const {
    if (event.type != damage_event_ + XDamageNotify) return false;
    XDamageNotifyEvent notify;
    std::memcpy(static_cast<void*>(&notify), &event, sizeof notify);
    return notify.drawable == window &&
           rect.Intersects({notify.area.x, notify.area.y, notify.area.width, notify.area.height});
  }

  // The next event, waiting for it at most `wait_ms`.
  std::optional<XEvent> NextEvent(int wait_ms) {
    if (XPending(display_) == 0) {
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      poll(&connection, 1, wait_ms);
      if (XPending(display_) == 0) return std::nullopt;
    }
    XEvent event;
    XNextEvent(display_, &event);
    return event;
  }

  bool HasQueuedEvents() {
    return XEventsQueued(display_, QueuedAlready) > 0;
  }

  // A hash of the colours in `rect`, or nothing if the window cannot be read (not mapped, gone).
  std::optional<std::uint64_t> Hash(Window window, const Rect& rect) {
#ifdef FRAME_PROBE_SHM
    if (shm_) {
      // The server writes the pixels straight into memory shared with the probe.
      XImage* image = ShmImage(window, rect);
      if (image == nullptr) return std::nullopt;
      x_error = false;
      if (!XShmGetImage(display_, window, image, rect.x, rect.y, AllPlanes) || x_error) {
        return std::nullopt;
      }
      return HashImage(image);
    }
#endif
    XImage* image = Grab(window, rect);
    if (image == nullptr) return std::nullopt;
    const std::uint64_t hash = HashImage(image);
    XDestroyImage(image);
    return hash;
  }

  // Writes the whole window as a binary PPM.
  void WritePpm(Window window, const std::string& path) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) Fail("cannot read the window");
    XImage* image = Grab(window, {0, 0, attributes.width, attributes.height});
    if (image == nullptr) Fail("cannot read the window's pixels");
    const Visual* visual = attributes.visual;
    const auto channel = [](unsigned long pixel, unsigned long mask) {
      int shift = 0;
      while (mask != 0 && (mask & 1ul) == 0) {
        mask >>= 1;
        ++shift;
      }
      const unsigned long value = (pixel >> shift) & mask;
      return static_cast<unsigned char>(mask == 0 ? 0 : value * 255 / mask);
    };
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) Fail("cannot write " + path);
    std::fprintf(file, "P6\n%d %d\n255\n", image->width, image->height);
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        const unsigned char rgb[3] = {channel(pixel, visual->red_mask),
                                      channel(pixel, visual->green_mask),
                                      channel(pixel, visual->blue_mask)};
        std::fwrite(rgb, 1, 3, file);
      }
    }
    std::fclose(file);
    XDestroyImage(image);
  }

  // Where the window's origin is on the screen.
  void OriginOf(Window window, int& x, int& y) {
    Window ignored = None;
    if (!XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &ignored)) {
      Fail("cannot place the window on the screen");
    }
  }

  // Moves the pointer on the screen, as a real mouse does.
  void MovePointer(int x, int y) {
    if (!xtest_) Fail("the X server has no XTEST extension");
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  }

  // Presses or releases a mouse button.
  void Button(unsigned int button, bool press) {
    if (!xtest_) Fail("the X server has no XTEST extension");
    XTestFakeButtonEvent(display_, button, press ? True : False, CurrentTime);
  }

  void Flush() {
    XFlush(display_);
  }
  void Sync() {
    XSync(display_, False);
  }

 private:
#ifdef FRAME_PROBE_SHM
  struct SharedImage {
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
  };

  // A shared-memory image of the window's depth and the rectangle's size, made once.
  XImage* ShmImage(Window window, const Rect& rect) {
    XWindowAttributes attributes;
    x_error = false;
    if (!XGetWindowAttributes(display_, window, &attributes) || x_error) return nullptr;
    const auto key = std::make_tuple(attributes.depth, rect.width, rect.height);
    auto found = shm_images_.find(key);
    if (found != shm_images_.end()) return found->second.image;
    // XShmCreateImage keeps a pointer to the segment, so both live on in the map's node.
    SharedImage& shared = shm_images_[key];
    shared.image = XShmCreateImage(
        display_, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
        &shared.segment, static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height));
    if (shared.image == nullptr) Fail("cannot make a shared-memory image");
    const auto bytes = static_cast<std::size_t>(shared.image->bytes_per_line) *
                       static_cast<std::size_t>(shared.image->height);
    shared.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shared.segment.shmid < 0) Fail("cannot make a shared-memory segment");
    void* memory = shmat(shared.segment.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) Fail("cannot attach a shared-memory segment");
    shared.segment.shmaddr = static_cast<char*>(memory);
    shared.image->data = shared.segment.shmaddr;
    shared.segment.readOnly = False;
    x_error = false;
    XShmAttach(display_, &shared.segment);
    XSync(display_, False);
    shmctl(shared.segment.shmid, IPC_RMID, nullptr);  // freed once both sides let go
    if (x_error) Fail("the X server cannot share memory with the probe");
    return shared.image;
  }
#endif

  bool IsMapped(Window window) {
    XWindowAttributes attributes;
    x_error = false;
    return XGetWindowAttributes(display_, window, &attributes) && !x_error &&
           attributes.map_state == IsViewable;
  }

  XImage* Grab(Window window, const Rect& rect) {
    x_error = false;
    XImage* image = XGetImage(display_, window, rect.x, rect.y, static_cast<unsigned>(rect.width),
                              static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    if (image != nullptr && x_error) {
      XDestroyImage(image);
      image = nullptr;
    }
    return image;
  }

  Display* display_;
  Window root_ = None;
  int damage_event_ = -1;
  bool xtest_ = false;
#ifdef FRAME_PROBE_SHM
  bool shm_ = false;
  std::map<std::tuple<int, int, int>, SharedImage> shm_images_;
#endif
};

// Waits for the window's pixels in `rect` to become `hash` (when `hash` is empty: until the pixels
// differ from `unlike`). The pixels are read each time the server reports drawing that touches
// `rect`; the time returned is when that report arrived, or, if more drawing was reported while
// the pixels were being read, when the reading ended.
Clock::time_point WaitForPixels(Server& server, Window window, const Rect& rect,
                                std::optional<std::uint64_t> hash, std::uint64_t unlike,
                                Clock::time_point start, bool look_now) {
  for (;;) {
    if (Clock::now() - start > kTimeout) Fail("timed out waiting for the window's pixels");
    CheckChildRunning();
    Clock::time_point told = Clock::now();
    if (!look_now) {
      const std::optional<XEvent> event = server.NextEvent(kIdleWakeMilliseconds);
      if (!event) continue;
      told = Clock::now();
      if (event->type == UnmapNotify && event->xunmap.window == window) {
        Fail("the window was unmapped");
      }
      if (!server.IsDrawingIn(*event, window, rect)) continue;
      // Take in whatever else is already queued before looking.
      while (server.HasQueuedEvents())
        server.NextEvent(0);
    }
    look_now = false;
    const std::optional<std::uint64_t> now = server.Hash(window, rect);
    if (!now) Fail("cannot read the window's pixels");
    const bool reached = hash ? *now == *hash : *now != unlike;
    if (reached) return server.HasQueuedEvents() ? Clock::now() : told;
  }
}

struct Shown {
  Window window = None;
  Clock::time_point mapped;
  Clock::time_point shown;
};

// Waits for the window titled `title` to be mapped and then to show `hash` in `rect` (anything
// at all when `hash` is empty).
Shown WaitUntilShown(Server& server, const std::string& title, const Rect& rect,
                     std::optional<std::uint64_t> hash, Clock::time_point start) {
  Shown shown;
  shown.window = server.Find(title);  // it may be up already
  shown.mapped = Clock::now();
  while (shown.window == None) {
    if (Clock::now() - start > kTimeout) Fail("timed out waiting for the window \"" + title + "\"");
    CheckChildRunning();
    const std::optional<XEvent> event = server.NextEvent(kIdleWakeMilliseconds);
    if (!event || event->type != MapNotify) continue;
    const Clock::time_point told = Clock::now();
    if (server.NameOf(event->xmap.window) == title) {
      shown.window = event->xmap.window;
      shown.mapped = told;
    }
  }
  server.WatchDrawing(shown.window);
  if (!hash) {
    shown.shown = shown.mapped;
    return shown;
  }
  // Look once straight away, for whatever was drawn before the server was asked to report it.
  shown.shown = WaitForPixels(server, shown.window, rect, hash, 0, start, true);
  return shown;
}

int Learn(Server& server, const std::string& title, const Rect& rect, const std::string& ppm,
          char** program) {
  Launch(program);
  const Shown shown = WaitUntilShown(server, title, rect, std::nullopt, Clock::now());
  std::this_thread::sleep_for(kSettle);
  // The picture must hold still: three looks a moment apart agree, or nothing is learnt.
  const std::optional<std::uint64_t> first = server.Hash(shown.window, rect);
  for (int look = 0; look < 2; ++look) {
    std::this_thread::sleep_for(milliseconds(200));
    if (!first || server.Hash(shown.window, rect) != first) {
      Fail("the window's content does not hold still in " + std::to_string(rect.x) + "," +
           std::to_string(rect.y) + "," + std::to_string(rect.width) + "," +
           std::to_string(rect.height));
    }
  }
  server.WritePpm(shown.window, ppm);
  std::printf("%016" PRIx64 "\n", *first);
  StopChild();
  return 0;
}

int FirstFrame(Server& server, const std::string& title, const Rect& rect, std::uint64_t hash,
               char** program) {
  const Clock::time_point start = Clock::now();
  Launch(program);
  const Shown shown = WaitUntilShown(server, title, rect, hash, start);
  std::printf("%.3f %.3f\n", Milliseconds(start, shown.mapped), Milliseconds(start, shown.shown));
  StopChild();
  return 0;
}

int Clicks(Server& server, const std::string& title, const Rect& rect, std::uint64_t hash,
           const std::vector<Step>& steps, char** program) {
  Launch(program);
  const Shown shown = WaitUntilShown(server, title, rect, hash, Clock::now());
  std::this_thread::sleep_for(kBeforeClicks);
  int origin_x = 0;
  int origin_y = 0;
  server.OriginOf(shown.window, origin_x, origin_y);
  for (const Step& step : steps) {
    server.MovePointer(origin_x + step.x, origin_y + step.y);
    server.Sync();
    std::this_thread::sleep_for(kBetweenClicks);
    server.Button(1, true);
    server.Sync();
    std::this_thread::sleep_for(kPressToRelease);
    const std::optional<std::uint64_t> before = server.Hash(shown.window, step.watch);
    if (!before) Fail("cannot read the window before a click");
    // Forget the drawing reported so far (the blinking panel); only what follows counts.
    while (server.NextEvent(0)) {
    }
    // The program acts on the release, so the clock starts there.
    const Clock::time_point start = Clock::now();
    server.Button(1, false);
    server.Flush();
    const Clock::time_point changed =
        WaitForPixels(server, shown.window, step.watch, std::nullopt, *before, start, false);
    std::printf("%.3f\n", Milliseconds(start, changed));
    std::fflush(stdout);
  }
  StopChild();
  return 0;
}

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: frame_probe learn TITLE RECT PPM_FILE -- PROGRAM [ARG...]\n"
               "       frame_probe wait TITLE RECT HASH\n"
               "       frame_probe first-frame TITLE RECT HASH -- PROGRAM [ARG...]\n"
               "       frame_probe clicks TITLE RECT HASH CX,CY:RECT... -- PROGRAM [ARG...]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Split off the program to start, if any.
  int split = argc;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      split = i;
      break;
    }
  }
  std::vector<const char*> args(argv + 1, argv + split);
  char** program = split < argc ? argv + split + 1 : nullptr;
  if (args.size() < 3) Usage();
  const std::string mode = args[0];
  const std::string title = args[1];
  const Rect rect = ParseRect(args[2]);

  // Set up (and start listening to the server) before any clock starts.
  Server server;
  if (mode == "learn" && args.size() == 4 && program != nullptr) {
    return Learn(server, title, rect, args[3], program);
  }
  if (mode == "wait" && args.size() == 4 && program == nullptr) {
    WaitUntilShown(server, title, rect, ParseHash(args[3]), Clock::now());
    return 0;
  }
  if (mode == "first-frame" && args.size() == 4 && program != nullptr) {
    return FirstFrame(server, title, rect, ParseHash(args[3]), program);
  }
  if (mode == "clicks" && args.size() >= 5 && program != nullptr) {
    std::vector<Step> steps;
    for (std::size_t i = 4; i < args.size(); ++i)
      steps.push_back(ParseStep(args[i]));
    return Clicks(server, title, rect, ParseHash(args[3]), steps, program);
  }
  Usage();
}
