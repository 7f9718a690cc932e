#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Figures for the browser edition in each engine the tests drive (Chromium, Firefox ESR,
# WebKitGTK; tools/engines.py drives them), each page opened from file:// at a device pixel
# ratio of 1: the page's size; launch to the first complete frame (the engine's first contentful
# paint: every page here draws its whole first frame in one task) against a bare page in the same
# engine drawing the same starting board from the same sheet in the same way (the sheet carried
# as a data: address inside its one script, made an image, decoded, drawn), and against the same
# bare page also carrying the other sheets, as plimo.html does; a click to the changed frame
# (from the pointer's release to just after the next animation frame, the one that carries the
# drawing); and the browser's CPU while idle with the indicator blinking against a bare page
# blinking one 50 x 50 square. Where the launch goes is shown by marks at its steps, in copies of
# plimo.html and the bare page with a probe script put before theirs (launched apart from the
# timed launches). Launches alternate between the pages, in a turning order, so that a
# change in the machine's load falls on all of them alike. It prints figures, never a verdict on
# speed; it fails only when something cannot be run.
# "phone" in place of an engine measures Chromium as a phone held upright with its CPU throttled
# 4x (a mid-range phone): the first frame and a tap to the changed frame, against a bare page
# drawing the same board at the same places from the same sheet.
# Usage: bench/web_bench.py [RUNS [IDLE_SECONDS [ENGINE...]]]   (default 9 launches of each page,
#        20 s idle each, all three engines), ENGINE chromium, firefox, webkit or phone, after bash
#        scripts/web.sh (or PLIMO_WEB_PAGE=PATH for another page; PLIMO_WEB_BEFORE=PATH measures an
#        earlier page beside it, in the same run). WebKitGTK needs an X server: without one the benchmark runs itself again
#        under xvfb-run.
import base64
import hashlib
import os
import pathlib
import re
import statistics
import sys
import tempfile
import time

root = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(root / "tools"))
import engines  # noqa: E402

build = root / "build" / "web"
# Another build of the page (an earlier version, to compare with) may be named in PLIMO_WEB_PAGE.
page = pathlib.Path(os.environ.get("PLIMO_WEB_PAGE", build / "plimo.html")).resolve()
# An earlier build of the page, measured side by side with it in the same run, in PLIMO_WEB_BEFORE.
before = pathlib.Path(os.environ["PLIMO_WEB_BEFORE"]).resolve() if os.environ.get(
    "PLIMO_WEB_BEFORE") else None
assets = build / "web" / "assets"
PROGRAMS = {"chromium": ["/usr/bin/chromium", "/usr/bin/chromedriver"],
            "firefox": ["/usr/bin/firefox-esr"],
            "webkit": ["/usr/bin/WebKitWebDriver"]}

# Notes, for every released pointer, the time from its release until the next frame is out.
PROBE = """
if (window.__frames) return;
window.__frames = [];
addEventListener('pointerup', function(e) {
  requestAnimationFrame(function() {
    setTimeout(function() { window.__frames.push(performance.now() - e.timeStamp); });
  });
}, true);
"""

# For "where the launch goes": marks at the steps of a launch, put in by wrapping the browser's
# own functions that the pages call, so that the pages themselves are not changed: the page read
# up to its script (the probe begins to run), a sheet made an image (its src set), the
# WebAssembly's compile begun and done, the sheet decoded, the first frame's drawing begun (the
# first drawImage) and done (a microtask queued then runs as the drawing task's callback returns),
# and the accessible layer: begun (the first element made) and, at its end, the board given the
# focus. It runs as a script of its own just before the page's.
MARKS = ["page read", "a sheet made an image", "WebAssembly compile begun", "WebAssembly ready",
         "sheet decoded", "drawing begun", "accessible layer begun", "board focused", "frame drawn"]
MARK_PROBE = """
(function() {
  const mark = function(name) {
    if (!performance.getEntriesByName(name, 'mark').length) performance.mark(name);
  };
  mark('page read');
  const image = HTMLImageElement.prototype;
  const src = Object.getOwnPropertyDescriptor(image, 'src');
  Object.defineProperty(image, 'src', {configurable: true, get: src.get, set: function(value) {
    mark('a sheet made an image'); src.set.call(this, value);
  }});
  const decode = image.decode;
  image.decode = function() {
    const done = decode.call(this);
    done.then(function() { mark('sheet decoded'); }, function() {});
    return done;
  };
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function() {
    mark('WebAssembly compile begun');
    const done = instantiate.apply(this, arguments);
    done.then(function() { mark('WebAssembly ready'); }, function() {});
    return done;
  };
  const drawImage = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function() {
    if (!performance.getEntriesByName('drawing begun', 'mark').length) {
      mark('drawing begun');
      queueMicrotask(function() { mark('frame drawn'); });
    }
    return drawImage.apply(this, arguments);
  };
  const createElement = Document.prototype.createElement;
  Document.prototype.createElement = function() {
    mark('accessible layer begun'); return createElement.apply(this, arguments);
  };
  const focus = HTMLElement.prototype.focus;
  HTMLElement.prototype.focus = function() {
    mark('board focused'); return focus.apply(this, arguments);
  };
})();
"""
# The marks, once the first frame is painted and, on the game's pages (the bare pages carry no
# WebAssembly), the board focused.
READ_MARKS = ("const p = performance.getEntriesByName('first-contentful-paint');"
              "if (!p.length) return null;"
              "if (document.getElementById('wasm') &&"
              " !performance.getEntriesByName('board focused').length) return null;"
              "const found = {'first contentful paint': p[0].startTime};"
              "for (const m of performance.getEntriesByType('mark')) found[m.name] = m.startTime;"
              "return found;")


def with_mark_probe(text):
    """`text`, a page, with MARK_PROBE as a script of its own before its first script, and allowed
    by the page's policy, if it has one."""
    if "<script>" not in text:
        sys.exit("web_bench: the page has no <script> to put the marks before")
    text = text.replace("<script>", "<script>%s</script><script>" % MARK_PROBE, 1)
    if "Content-Security-Policy" not in text:
        return text
    if text.count("script-src ") != 1:
        sys.exit("web_bench: cannot find the page policy's script-src to allow the marks")
    digest = base64.b64encode(hashlib.sha256(MARK_PROBE.encode()).digest()).decode()
    return text.replace("script-src ", "script-src 'sha256-%s' " % digest)


FIRST_PAINT = ("const p = performance.getEntriesByName('first-contentful-paint');"
               "return p.length ? p[0].startTime : null")


def sheet_address(side):
    return "data:image/webp;base64," + base64.b64encode(
        (assets / ("sheet-%d.webp" % side)).read_bytes()).decode()


def sheet_sides():
    """The sides of the sheets the page carries, as web_assets wrote them."""
    return sorted(int(re.fullmatch(r"sheet-(\d+)\.webp", path.name).group(1))
                  for path in assets.glob("sheet-*.webp"))


def bare_page(body_script, sides=()):
    """A bare page whose one script carries the sheets of `sides` as data: addresses in
    `sheets`, before `body_script`."""
    sheets = ",".join('%d:"%s"' % (side, sheet_address(side)) for side in sides)
    return ("<!DOCTYPE html><title>bare</title><style>body{margin:0}canvas{display:block}</style>"
            "<canvas id=board width=548 height=414></canvas><script>const sheets={%s};%s</script>"
            % (sheets, body_script))


def background():
    return (assets / "background.txt").read_text().strip()


# The starting board at ratio 1, drawn as plimo.html draws it: the 1x sheet made an image, decoded,
# then every square drawn in the task that hears the decode.
BARE_START = """
const sheet = new Image();
sheet.src = sheets[50];
sheet.decode().then(function() {
  const c = document.getElementById('board').getContext('2d', {alpha: false});
  c.fillStyle = '%s'; c.fillRect(0, 0, 548, 414);
  const tile = function(t, x, y) { c.drawImage(sheet, t * 50, 0, 50, 50, x, y, 50, 50); };
  const start = {0: 0, 6: 1, 48: 2, 42: 3, 24: 10};
  for (let i = 0; i < 49; ++i) tile(i in start ? start[i] : 9, 26 + 50 * (i %% 7), 33 + 50 * Math.floor(i / 7));
  tile(0, 426, 34); tile(1, 476, 34); tile(3, 426, 84); tile(2, 476, 84);
});
"""

BARE_BLINK = """
const c = document.getElementById('board').getContext('2d', {alpha: false});
c.fillStyle = '%s'; c.fillRect(0, 0, 548, 414);
let shown = true;
setInterval(function() {
  shown = !shown; c.fillStyle = shown ? '#008000' : '%s'; c.fillRect(426, 34, 50, 50);
}, 250);
"""


def cpu_seconds(pid):
    """User and system CPU of the process and all its descendants, in seconds."""
    children = {}
    for stat in pathlib.Path("/proc").glob("[0-9]*/stat"):
        try:
            fields = stat.read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(stat.parent.name))
    total, todo = 0, [pid]
    while todo:
        p = todo.pop()
        todo += children.get(p, [])
        try:
            fields = pathlib.Path("/proc/%d/stat" % p).read_text().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / os.sysconf("SC_CLK_TCK")


def browser_pid(engine):
    """The process at the root of the engine's browser processes."""
    if engine.name == "firefox":
        return engine.process.pid
    return engine.browser.service.process.pid


def measure(name, runs, idle_seconds, pages):
    engine = engines.start(name, PROGRAMS[name], "1")
    loads = [os.getloadavg()[0]]
    try:
        if name == "chromium":
            engine.cdp("Performance.enable", {})

        # Each page is opened from a blank one (the WebKit driver opens a blank page itself, and
        # sizes its window there, which now and then it has to try again).
        def open_page(path):
            for attempt in range(3):
                try:
                    if name != "webkit":
                        engine.open("about:blank", 1, False)
                    return engine.open(path.as_uri(), 1, False)
                except engines.EngineError:
                    if attempt == 2:
                        raise

        def first_paint(path):
            open_page(path)
            paint = engines.wait_for("the first contentful paint of %s in %s" % (path.name, name),
                                     lambda: engine.script(FIRST_PAINT))
            return paint

        launch = {path: [] for path in pages["launch"]}
        order = list(launch)
        for run in range(runs):
            for path in order[run % len(order):] + order[:run % len(order)]:
                launch[path].append(first_paint(path))
            loads.append(os.getloadavg()[0])

        marks = {path: [] for path in pages["marks"]}
        for run in range(runs):
            turn = run % len(pages["marks"])
            for path in pages["marks"][turn:] + pages["marks"][:turn]:
                open_page(path)
                marks[path].append(engines.wait_for("the marks of %s in %s" % (path.name, name),
                                                    lambda: engine.script(READ_MARKS)))
        loads.append(os.getloadavg()[0])

        clicks = {path: [] for path in (page, before) if path}
        for run in range(runs):
            for path in list(clicks)[run % len(clicks):] + list(clicks)[:run % len(clicks)]:
                open_page(path)
                engines.wait_for("the first frame", lambda: engine.script(FIRST_PAINT))
                engine.script(PROBE)
                time.sleep(0.3)
                engine.click(51, 58, False)
                clicks[path] += engines.wait_for("the frame after the click",
                                                 lambda: engine.script("return window.__frames"))
        loads.append(os.getloadavg()[0])

        idle = {}
        for path in (page, pages["blink"]) if idle_seconds else ():
            open_page(path)
            time.sleep(2)
            task = lambda: next(m["value"] for m in engine.cdp("Performance.getMetrics", {})
                                ["metrics"] if m["name"] == "TaskDuration")
            task0 = task() if name == "chromium" else 0
            cpu0, wall0 = cpu_seconds(browser_pid(engine)), time.monotonic()
            time.sleep(idle_seconds)
            wall = time.monotonic() - wall0
            main_thread = 100 * (task() - task0) / wall if name == "chromium" else None
            idle[path] = (main_thread, 100 * (cpu_seconds(browser_pid(engine)) - cpu0) / wall)
        loads.append(os.getloadavg()[0])
    finally:
        engine.quit()
    return launch, marks, clicks, idle, loads


# The starting board on a phone held upright, drawn as plimo.html draws it there: its sheet made an
# image, decoded, then every square drawn in the task that hears the decode at the places the page
# put its grid and turn label; and a pointer's release redraws one square, as a selection does.
# Like the page, it is laid out in the phone's own width and tells the browser that a touch is
# never a pan or a zoom, so that a tap is handed over at once. Like the page, it takes the
# canvas's context only in the task that draws: Chromium counts a canvas with a context as
# painted content, so a context taken earlier made its first contentful paint a blank canvas's.
BARE_PHONE = """
document.documentElement.style.touchAction = 'none';
const sheet = new Image();
sheet.src = sheets[%(sheet)d];
const c = document.getElementById('board');
c.width = %(width)d; c.height = %(height)d;
c.style.width = innerWidth + 'px'; c.style.height = innerHeight + 'px';
let x = null;
const tile = function(t, i, j) {
  x.drawImage(sheet, t * %(sheet)d, 0, %(sheet)d, %(sheet)d, i, j, %(side)d, %(side)d);
};
sheet.decode().then(function() {
  x = c.getContext('2d', {alpha: false});
  x.fillStyle = '%(background)s'; x.fillRect(0, 0, %(width)d, %(height)d);
  const start = {0: 0, 6: 1, 48: 2, 42: 3, 24: 10};
  for (let i = 0; i < 49; ++i)
    tile(i in start ? start[i] : 9, %(bx)d + %(side)d * (i %% 7), %(by)d + %(side)d * Math.floor(i / 7));
  tile(0, %(px)d, %(py)d); tile(1, %(px)d + %(side)d, %(py)d);
  tile(3, %(px)d, %(py)d + %(side)d); tile(2, %(px)d + %(side)d, %(py)d + %(side)d);
});
c.addEventListener('pointerup', function() { tile(4, %(bx)d, %(by)d); });
"""
PHONE = (390, 844, 3)  # CSS pixels and device pixel ratio of a phone held upright
THROTTLE = 4  # how many times slower Chromium runs the page's CPU work: a mid-range phone


def measure_phone(runs, work):
    """First frame and tap to changed frame on a phone held upright in Chromium with its CPU
    throttled, for plimo.html and a bare page drawing the same board in the same places."""
    width, height, ratio = PHONE
    engine = engines.start("chromium", PROGRAMS["chromium"], ratio)
    loads = [os.getloadavg()[0]]
    try:
        def open_page(path):
            engine.open("about:blank", ratio, True, size=(width, height), mobile=True)
            engine.cdp("Emulation.setCPUThrottlingRate", {"rate": THROTTLE})
            engine.open(path.as_uri(), ratio, True, size=(width, height), mobile=True)
            return engines.wait_for("the first contentful paint of " + path.name,
                                    lambda: engine.script(FIRST_PAINT))

        open_page(page)
        # The page lays its elements over the board once its first frame is out.
        engines.wait_for("the page's board", lambda: engine.script(engines.BOARD_MADE))
        place = engine.script(
            "const r = (s) => document.querySelector(s).getBoundingClientRect();"
            "return [r('[role=grid]').left, r('[role=grid]').top, r('[role=gridcell]').width,"
            " r('[role=img]').left, r('[role=img]').top];")
        bx, by, side, px, py = (round(v * ratio) for v in place)
        sheet = next(s for s in sheet_sides() + [sheet_sides()[-1]] if s >= side)
        bare = pathlib.Path(work, "bare_phone.html")
        # Laid out, as the page is, in the phone's own width rather than a desktop's.
        bare.write_text(bare_page(BARE_PHONE % {
            "sheet": sheet, "width": width * ratio, "height": height * ratio, "side": side,
            "bx": bx, "by": by, "px": px, "py": py, "background": background()}, (sheet,)).replace(
                "<title>", "<meta name=viewport content='width=device-width,initial-scale=1'><title>"))
        compared = [path for path in (page, bare, before) if path]
        first = {path: [] for path in compared}
        taps = {path: [] for path in compared}
        for run in range(runs):
            for path in compared[run % len(compared):] + compared[:run % len(compared)]:
                first[path].append(open_page(path))
                engine.script(PROBE)
                time.sleep(0.3)
                engine.click((bx + side / 2) / ratio, (by + side / 2) / ratio, True)
                taps[path] += engines.wait_for("the frame after the tap",
                                               lambda: engine.script("return window.__frames"))
            loads.append(os.getloadavg()[0])
        # Where the phone's launch goes: the same marks as on the desktop, in copies of both pages.
        marked = [pathlib.Path(work, name) for name in
                  ("plimo_phone_marks.html", "bare_phone_marks.html", "before_phone_marks.html")]
        marked = marked[:len(compared)]
        for path, source in zip(marked, compared):
            path.write_text(with_mark_probe(source.read_text()))
        marks = {path: [] for path in marked}
        for run in range(runs):
            for path in marked[run % len(marked):] + marked[:run % len(marked)]:
                open_page(path)
                marks[path].append(engines.wait_for("the marks of " + path.name,
                                                    lambda: engine.script(READ_MARKS)))
        loads.append(os.getloadavg()[0])
    finally:
        engine.quit()
    print("chromium as a phone, %dx%d at ratio %d, CPU throttled %dx (load average over the run "
          "%.1f-%.1f); squares of %d device pixels from the %d-pixel sheet:"
          % (width, height, ratio, THROTTLE, min(loads), max(loads), side, sheet))
    for label, path in zip(("plimo.html", "bare page", "earlier page"), compared):
        print("  %-11s first frame, median of %d: %.1f ms (%s); tap to changed frame: %.1f ms (%s)"
              % (label + ":", runs, statistics.median(first[path]), spread(first[path]),
                 statistics.median(taps[path]), spread(taps[path])))
    print("  plimo.html / bare page: first frame %.2fx, tap to frame %.2fx" % (
        statistics.median(first[page]) / statistics.median(first[bare]),
        statistics.median(taps[page]) / statistics.median(taps[bare])))
    if before:
        print("  earlier page / bare page: first frame %.2fx" % (
            statistics.median(first[before]) / statistics.median(first[bare])))
    print_marks(runs, marked, marks)


def print_marks(runs, paths, marks):
    """The medians of the launch's marks in `paths` (the page's copy, then the bare page's)."""
    print("  where the launch goes, ms from navigation, medians of %d:" % runs)
    for path, label in zip(paths, ("plimo.html", "bare page", "earlier page")):
        found = marks[path]
        names = [m for m in MARKS + ["first contentful paint"] if all(m in f for f in found)]
        print("    %-12s %s" % (label + ":", "; ".join(
            "%s %.1f" % (m, statistics.median(f[m] for f in found)) for m in names)))


def spread(values):
    """The lowest, the quartiles and the highest."""
    ordered = sorted(values)
    return "%.0f | %.0f-%.0f | %.0f" % (ordered[0], ordered[len(ordered) // 4],
                                        ordered[(3 * len(ordered)) // 4], ordered[-1])


def times(mine, bare):
    """`mine` as a multiple of `bare`; a short idle time can leave the bare page with no CPU time
    counted at all."""
    return "%.2fx" % (mine / bare) if bare else "no ratio: the bare page's time counted as 0"


# How many times the bare page's launch the page's may take, by engine.
LAUNCH_GOALS = {"chromium": 1.1, "firefox": 1.1, "webkit": 1.5}
# The launch's pages, in the order of pages["launch"].
LABELS = ("plimo.html", "bare page", "bare sheets", "earlier page")


def report(name, runs, idle_seconds, pages, launch, marks, clicks, idle, loads):
    bare, sheets = pages["launch"][1:3]
    print("%s (load average over the run %.1f-%.1f):" % (name, min(loads), max(loads)))
    mine, one, three = (statistics.median(launch[p]) for p in (page, bare, sheets))
    print("  launch to first complete frame, median of %d: %.1f ms; bare page %.1f ms; %.2fx "
          "(goal %.1fx)" % (runs, mine, one, mine / one, LAUNCH_GOALS[name]))
    if before:
        earlier = statistics.median(launch[before])
        print("  the earlier page beside it: %.1f ms; %.2fx of the bare page"
              % (earlier, earlier / one))
    print("  the bare page carrying all the sheets, as plimo.html does: %.1f ms; %.2fx of the "
          "bare page; plimo.html %.2fx of it" % (three, three / one, mine / three))
    for label, path in zip(LABELS, pages["launch"]):
        print("    %-12s %s (lowest | quartiles | highest: %s)"
              % (label + ":", " ".join("%.0f" % t for t in launch[path]), spread(launch[path])))
    print_marks(runs, pages["marks"], marks)
    for path, label in zip(clicks, ("plimo.html", "earlier page")):
        print("  click to changed frame, %s, median of %d: %.1f ms (%s)"
              % (label, len(clicks[path]), statistics.median(clicks[path]),
                 " ".join("%.1f" % t for t in clicks[path])))
    if idle:
        (task_mine, cpu_mine), (task_bare, cpu_bare) = idle[page], idle[pages["blink"]]
        if task_mine is not None:
            print("  idle CPU over %d s, main-thread tasks: %.3f %% of a core; bare blinking page "
                  "%.3f %%; %s" % (idle_seconds, task_mine, task_bare, times(task_mine, task_bare)))
        print("  idle CPU over %d s, all browser processes: %.2f %%; bare blinking page %.2f %%; "
              "%s" % (idle_seconds, cpu_mine, cpu_bare, times(cpu_mine, cpu_bare)))


def main(runs="9", idle_seconds="20", *names):
    names = names or ("chromium", "firefox", "webkit")
    unknown = [n for n in names if n not in PROGRAMS and n != "phone"]
    if unknown:
        sys.exit("web_bench: no engine named " + ", ".join(unknown))
    if not page.exists():
        sys.exit("web_bench: %s is missing: build it first with bash scripts/web.sh" % page)
    if "webkit" in names and not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -noreset",
                               sys.executable, __file__, runs, idle_seconds, *names])
    runs, idle_seconds = int(runs), int(idle_seconds)
    with tempfile.TemporaryDirectory() as work:
        def write(file_name, text):
            path = pathlib.Path(work, file_name)
            path.write_text(text)
            return path

        start, blink = BARE_START % background(), BARE_BLINK % (background(), background())
        pages = {"launch": [page, write("bare_start.html", bare_page(start, (50,))),
                            write("bare_sheets.html", bare_page(start, sheet_sides()))],
                 "blink": write("bare_blink.html", bare_page(blink))}
        pages["marks"] = [write("plimo_marks.html", with_mark_probe(page.read_text())),
                          write("bare_marks.html", with_mark_probe(pages["launch"][1].read_text()))]
        if before:
            pages["launch"].append(before)
            pages["marks"].append(write("before_marks.html", with_mark_probe(before.read_text())))
        size = page.stat().st_size
        print("page: %d bytes (%.1f KB of 1,000 bytes, %.1f KiB; goal under 300 KB)"
              % (size, size / 1000, size / 1024))
        for name in names:
            if name == "phone":
                measure_phone(runs, work)
                continue
            try:
                figures = measure(name, runs, idle_seconds, pages)
            except engines.EngineError as error:
                sys.exit("web_bench: %s: %s" % (name, error))
            report(name, runs, idle_seconds, pages, *figures)
            sys.stdout.flush()


if __name__ == "__main__":
    main(*sys.argv[1:])
