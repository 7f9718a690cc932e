#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Figures for the browser edition in each engine the tests drive (Chromium, Firefox ESR,
# WebKitGTK; tools/engines.py drives them), each page opened from file:// at a device pixel
# ratio of 1: the page's size; launch to the first complete frame (the engine's first contentful
# paint: every page here draws its whole first frame in one task) against two bare pages in the
# same engine: one drawing the same starting board from a picture sheet, as the page did before
# it drew its own pictures (the sheet carried as a data: address inside its one script, made an
# image, decoded, drawn; bench/bare_sheets makes the sheets), and one that instantiates a
# WebAssembly module of the page's size and then makes the very canvas calls the page made for
# its first frame (noted from the page in the same engine); a click to the changed frame (from the
# pointer's release to just after the next animation frame, the one that carries the drawing); and
# the browser's CPU while idle with the indicator blinking against a bare page blinking one 50 x
# 50 square. Where the launch goes is shown by marks at its steps, in copies of the pages with a
# probe script put before theirs (launched apart from the timed launches). Launches alternate
# between the pages, in a turning order, so that a change in the machine's load falls on all of
# them alike. It prints figures, never a verdict on speed; it fails only when something cannot be
# run.
# "phone" in place of an engine measures Chromium as a phone held upright with its CPU throttled
# 4x (a mid-range phone): the first frame and a tap to the changed frame, against a bare page
# drawing the same board at the same places from a sheet.
# Usage: bench/web_bench.py [RUNS [IDLE_SECONDS [ENGINE...]]]   (default 9 launches of each page,
#        20 s idle each, all three engines), ENGINE chromium, firefox, webkit or phone, after bash
#        scripts/web.sh and the release preset's build (for bench/bare_sheets; or
#        PLIMO_BARE_SHEETS=PATH). PLIMO_WEB_PAGE=PATH measures another page; PLIMO_WEB_BEFORE=PATH
#        an earlier page beside it, in the same run. WebKitGTK needs an X server: without one the
#        benchmark runs itself again under xvfb-run.
import base64
import hashlib
import os
import pathlib
import re
import json
import statistics
import subprocess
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
bare_sheets = pathlib.Path(os.environ.get("PLIMO_BARE_SHEETS",
                                          root / "build" / "release" / "bench" / "bare_sheets"))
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
# WebAssembly's compile begun and done, the C++ started (emscripten's runtime ready: the page's
# Module.onRuntimeInitialized called), the sheet decoded, the first frame's drawing begun (the first
# drawing call on any canvas), its first square put on the board's canvas (the first drawImage
# there) and the drawing done (a microtask queued then runs as the drawing task's callback
# returns), and the accessible layer: begun (its first element made) and, at its end, the board
# given the focus. It runs as a script of its own just before the page's.
MARKS = ["page read", "a sheet made an image", "WebAssembly compile begun", "WebAssembly ready",
         "C++ started", "sheet decoded", "drawing begun", "first square on the board",
         "frame drawn", "accessible layer begun", "board focused"]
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
  const context = CanvasRenderingContext2D.prototype;
  ['fillRect', 'fill', 'stroke', 'drawImage'].forEach(function(name) {
    const draw = context[name];
    context[name] = function() {
      if (!performance.getEntriesByName('drawing begun', 'mark').length) {
        mark('drawing begun');
        queueMicrotask(function() { mark('frame drawn'); });
      }
      if (name == 'drawImage' && this.canvas.id == 'board') mark('first square on the board');
      return draw.apply(this, arguments);
    };
  });
  // The game's page hands its start to emscripten's runtime as Module.onRuntimeInitialized.
  window.Module = {};
  Object.defineProperty(window.Module, 'onRuntimeInitialized', {configurable: true,
    get: function() { return this.started; },
    set: function(start) {
      this.started = function() { mark('C++ started'); return start.apply(this, arguments); };
    }});
  const createElement = Document.prototype.createElement;
  Document.prototype.createElement = function(name) {
    if (String(name).toLowerCase() == 'div') mark('accessible layer begun');
    return createElement.apply(this, arguments);
  };
  const focus = HTMLElement.prototype.focus;
  HTMLElement.prototype.focus = function() {
    mark('board focused'); return focus.apply(this, arguments);
  };
})();
"""
# The marks, once the first frame is painted and, on the game's pages (titled Plimo: the bare pages
# make no board), the board focused.
READ_MARKS = ("const p = performance.getEntriesByName('first-contentful-paint');"
              "if (!p.length) return null;"
              "if (document.title == 'Plimo' &&"
              " !performance.getEntriesByName('board focused').length) return null;"
              "const found = {'first contentful paint': p[0].startTime};"
              "for (const m of performance.getEntriesByType('mark')) found[m.name] = m.startTime;"
              "return found;")


def with_mark_probe(text, probe=MARK_PROBE):
    """`text`, a page, with `probe` as a script of its own before its first script, and allowed
    by the page's policy, if it has one."""
    if "<script>" not in text:
        sys.exit("web_bench: the page has no <script> to put the probe before")
    text = text.replace("<script>", "<script>%s</script><script>" % probe, 1)
    if "Content-Security-Policy" not in text:
        return text
    if text.count("script-src ") != 1:
        sys.exit("web_bench: cannot find the page policy's script-src to allow the probe")
    digest = base64.b64encode(hashlib.sha256(probe.encode()).digest()).decode()
    return text.replace("script-src ", "script-src 'sha256-%s' " % digest)


FIRST_PAINT = ("const p = performance.getEntriesByName('first-contentful-paint');"
               "return p.length ? p[0].startTime : null")


# The sheets the bare pages draw from, as the page once carried them (bench/bare_sheets writes
# them, into the work folder); their sides.
SHEET_SIDES = (50, 100, 200)
sheets_dir = None


def make_sheets(work):
    global sheets_dir
    sheets_dir = pathlib.Path(work, "sheets")
    if not bare_sheets.exists():
        sys.exit("web_bench: %s is missing: build the release preset's bench first" % bare_sheets)
    subprocess.run([str(bare_sheets), str(sheets_dir)], check=True,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))


def sheet_address(side):
    return "data:image/webp;base64," + base64.b64encode(
        (sheets_dir / ("sheet-%d.webp" % side)).read_bytes()).decode()


def bare_page(body_script, sides=(), data=""):
    """A bare page whose one script carries the sheets of `sides` as data: addresses in
    `sheets`, before `body_script`; `data` goes before the script."""
    sheets = ",".join('%d:"%s"' % (side, sheet_address(side)) for side in sides)
    return ("<!DOCTYPE html><title>bare</title><style>body{margin:0}canvas{display:block}</style>"
            "<canvas id=board width=548 height=414></canvas>%s<script>const sheets={%s};%s</script>"
            % (data, sheets, body_script))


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

# Notes every call the page makes on a canvas, its context and its gradients, from the first, in
# the task that draws the first frame: `calls`, a list of [what, object, name, arguments, result]
# with objects and results by number ("create" a canvas made, "set" a property, "call" a method),
# and `board`, the numbers the page's own canvas goes by. The bare page that instantiates the
# page's WebAssembly then makes the same calls (BARE_WASM).
RECORD = """
(function() {
  const calls = [];
  const board = [];
  window.__canvasCalls = {calls: calls, board: board};
  let recording = true;
  const numbers = new Map();
  const number = function(object) {
    if (!numbers.has(object)) {
      numbers.set(object, numbers.size);
      if (object instanceof HTMLCanvasElement && object.id == 'board') board.push(numbers.size - 1);
    }
    return numbers.get(object);
  };
  const kept = function(value) {
    return value instanceof HTMLCanvasElement || value instanceof CanvasRenderingContext2D ||
        value instanceof CanvasGradient;
  };
  const note = function(entry) {
    if (!recording) return;
    if (calls.length == 0) queueMicrotask(function() { recording = false; });
    calls.push(entry);
  };
  const createElement = Document.prototype.createElement;
  Document.prototype.createElement = function(name) {
    const made = createElement.apply(this, arguments);
    if (String(name).toLowerCase() == 'canvas') note(['create', number(made)]);
    return made;
  };
  const wrap = function(prototype) {
    for (const name of Object.getOwnPropertyNames(prototype)) {
      const property = Object.getOwnPropertyDescriptor(prototype, name);
      if (name == 'constructor' || name == 'canvas') continue;
      if (typeof property.value == 'function') {
        prototype[name] = function() {
          const args = Array.from(arguments, function(a) {
            return kept(a) ? {ref: number(a)} : a;
          });
          const result = property.value.apply(this, arguments);
          if (recording) {
            note(['call', number(this), name, args, kept(result) ? number(result) : null]);
          }
          return result;
        };
      } else if (property.set) {
        Object.defineProperty(prototype, name, {configurable: true, get: property.get,
          set: function(value) {
            note(['set', number(this), name, kept(value) ? {ref: number(value)} : value]);
            property.set.call(this, value);
          }});
      }
    }
  };
  wrap(CanvasRenderingContext2D.prototype);
  wrap(CanvasGradient.prototype);
  for (const name of ['width', 'height']) {
    const property = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, name);
    Object.defineProperty(HTMLCanvasElement.prototype, name, {configurable: true,
      get: property.get, set: function(value) {
        note(['set', number(this), name, value]);
        property.set.call(this, value);
      }});
  }
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function() {
    const context = getContext.apply(this, arguments);
    note(['call', number(this), 'getContext', Array.from(arguments), number(context)]);
    return context;
  };
})();
"""
# A bare page that instantiates a WebAssembly module as large as the page's, carried as the page
# carries its own, with every import a function that does nothing, and then draws the first frame
# with the canvas calls the page made (RECORD), in the task that hears the instance ready.
BARE_WASM = """
const text = document.getElementById('wasm').textContent;
const bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(text) : Uint8Array.from(
    atob(text), function(c) { return c.charCodeAt(0); });
const drawn = JSON.parse(document.getElementById('calls').textContent);
WebAssembly.compile(bytes).then(function(module) {
  const imports = {};
  for (const wanted of WebAssembly.Module.imports(module)) {
    (imports[wanted.module] = imports[wanted.module] || {})[wanted.name] = function() { return 0; };
  }
  return WebAssembly.instantiate(module, imports);
}).then(function() {
  const objects = [];
  for (const number of drawn.board) objects[number] = document.getElementById('board');
  const value = function(a) {
    return a && typeof a == 'object' && 'ref' in a ? objects[a.ref] : a;
  };
  for (const [what, object, name, args, result] of drawn.calls) {
    if (what == 'create') objects[object] = document.createElement('canvas');
    else if (what == 'set') objects[object][name] = value(args);
    else {
      const made = objects[object][name].apply(objects[object], args.map(value));
      if (result !== null) objects[result] = made;
    }
  }
});
"""


def bare_wasm_page(calls):
    """BARE_WASM with the page's own WebAssembly and `calls`."""
    wasm = re.search(r'<script type="application/octet-stream" id="wasm">([^<]*)</script>',
                     page.read_text())
    if not wasm:
        sys.exit("web_bench: cannot find the page's WebAssembly")
    data = ('<script type="application/octet-stream" id="wasm">%s</script>'
            '<script type="application/json" id="calls">%s</script>'
            % (wasm[1], json.dumps(calls, separators=(",", ":")).replace("</", "<\\/")))
    return bare_page(BARE_WASM, (), data)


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


def measure(name, runs, idle_seconds, pages, work):
    engine = engines.start(name, PROGRAMS[name], "1")
    loads = [os.getloadavg()[0]]
    pages = dict(pages)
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

        # The page's canvas calls for its first frame in this engine, made again by the bare page
        # that instantiates a WebAssembly module of the page's size.
        recorder = pathlib.Path(work, "plimo_record.html")
        recorder.write_text(with_mark_probe(page.read_text(), RECORD))
        first_paint(recorder)
        calls = json.loads(engines.wait_for(
            "the page's canvas calls in " + name,
            lambda: engine.script("return JSON.stringify(window.__canvasCalls || null)")))
        if not calls["calls"] or not calls["board"]:
            sys.exit("web_bench: %s: the page made no canvas calls on its board" % name)
        bare_wasm = pathlib.Path(work, "bare_wasm_%s.html" % name)
        bare_wasm.write_text(bare_wasm_page(calls))
        bare_wasm_marks = pathlib.Path(work, "bare_wasm_marks_%s.html" % name)
        bare_wasm_marks.write_text(with_mark_probe(bare_wasm.read_text()))
        pages["launch"] = pages["launch"][:2] + [bare_wasm] + pages["launch"][2:]
        pages["marks"] = pages["marks"][:2] + [bare_wasm_marks] + pages["marks"][2:]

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
    return pages, (launch, marks, clicks, idle, loads, len(calls["calls"]))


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
        sheet = next((s for s in SHEET_SIDES if s >= side), SHEET_SIDES[-1])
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


def print_marks(runs, paths, marks, labels=("plimo.html", "bare page", "earlier page")):
    """The medians of the launch's marks in `paths` (the page's copy, then the bare pages' and the
    earlier page's, as `labels` name them)."""
    print("  where the launch goes, ms from navigation, medians of %d:" % runs)
    for path, label in zip(paths, labels):
        found = marks[path]
        names = [m for m in MARKS + ["first contentful paint"] if all(m in f for f in found)]
        print("    %-14s %s" % (label + ":", "; ".join(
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


# The launch's pages, in the order of pages["launch"]: the page, the bare page drawing from a
# sheet, the bare page instantiating a WebAssembly module of the page's size and making the page's
# canvas calls, and the earlier page if one is measured.
LABELS = ("plimo.html", "bare page", "bare wasm", "earlier page")


def report(name, runs, idle_seconds, pages, launch, marks, clicks, idle, loads, calls):
    bare, bare_wasm = pages["launch"][1:3]
    print("%s (load average over the run %.1f-%.1f):" % (name, min(loads), max(loads)))
    mine, one, wasm = (statistics.median(launch[p]) for p in (page, bare, bare_wasm))
    print("  launch to first complete frame, median of %d: %.1f ms; bare page from a sheet "
          "%.1f ms; %.2fx" % (runs, mine, one, mine / one))
    print("  the bare page instantiating a WebAssembly module of the page's size, then making the "
          "page's %d canvas calls: %.1f ms; plimo.html %.2fx of it" % (calls, wasm, mine / wasm))
    if before:
        earlier = statistics.median(launch[before])
        print("  the earlier page beside it: %.1f ms; %.2fx of the bare page from a sheet"
              % (earlier, earlier / one))
    for label, path in zip(LABELS, pages["launch"]):
        print("    %-14s %s (lowest | quartiles | highest: %s)"
              % (label + ":", " ".join("%.0f" % t for t in launch[path]), spread(launch[path])))
    print_marks(runs, pages["marks"], marks, LABELS)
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

        make_sheets(work)
        start, blink = BARE_START % background(), BARE_BLINK % (background(), background())
        pages = {"launch": [page, write("bare_start.html", bare_page(start, (50,)))],
                 "blink": write("bare_blink.html", bare_page(blink))}
        pages["marks"] = [write("plimo_marks.html", with_mark_probe(page.read_text())),
                          write("bare_marks.html", with_mark_probe(pages["launch"][1].read_text()))]
        if before:
            pages["launch"].append(before)
            pages["marks"].append(write("before_marks.html", with_mark_probe(before.read_text())))
        size = page.stat().st_size
        print("page: %d bytes (%.1f KB of 1,000 bytes, %.1f KiB; goal under 100 KB)"
              % (size, size / 1000, size / 1024))
        if before:
            print("earlier page: %d bytes" % before.stat().st_size)
        for name in names:
            if name == "phone":
                measure_phone(runs, work)
                continue
            try:
                measured, figures = measure(name, runs, idle_seconds, pages, work)
            except engines.EngineError as error:
                sys.exit("web_bench: %s: %s" % (name, error))
            report(name, runs, idle_seconds, measured, *figures)
            sys.stdout.flush()


if __name__ == "__main__":
    main(*sys.argv[1:])
