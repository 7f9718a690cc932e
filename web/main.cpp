// SPDX-License-Identifier: MIT
// The browser edition's adapter of the front end: the window's squares drawn on one canvas from
// the window's own pictures, in sheets carried by the page, and over the canvas, for the keyboard
// and for screen readers, an invisible grid named "Board" of 49 cells laid exactly over the drawn
// ones, a label over the turn panel and a polite live region that says what each act did. Pointer
// events on the canvas make clicks (mouse, pen and touch alike; the grid lets every pointer
// through to the canvas, so a tap is one click whatever lies over it); keys on the grid move the
// cursor and act; a cell activated by a screen reader is clicked. Ticks every 250 ms blink the turn
// indicator. The canvas is drawn at the screen's device pixel ratio from the sheet of that ratio,
// or the next higher one scaled down, and drawn again whenever the ratio changes.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "background.h"
#include "front_end.h"
#include "geometry.h"
#include "words.h"

namespace {

using plimo::geometry::Rect;
namespace geometry = plimo::geometry;
constexpr double kBlinkMilliseconds = 250;
constexpr int kSheetRatios = 3;

// The key codes the page's JavaScript hands over, as the front end numbers its keys.
static_assert(static_cast<int>(plimo::Key::Left) == 0 && static_cast<int>(plimo::Key::Right) == 1 &&
              static_cast<int>(plimo::Key::Up) == 2 && static_cast<int>(plimo::Key::Down) == 3 &&
              static_cast<int>(plimo::Key::Activate) == 6);

// The page's own JavaScript, for what emscripten's interfaces do not cover: the page's elements,
// drawing on a 2D canvas, pointer and key events. (Kept from the C++ formatter, which does not
// know JavaScript.)
// clang-format off

// Makes the page's invisible elements over the canvas, each placed and styled by script (the
// page's policy forbids style attributes): the grid of cells over the board, the turn label over
// the turn panel, and the live region. None of them draws a pixel or takes a pointer.
EM_JS(void, BuildPage, (int board_x, int board_y, int side, int columns, int rows, int panel_x,
                        int panel_y, int panel_w, int panel_h, const char* board_name), {
  const canvas = document.getElementById('board');
  canvas.setAttribute('aria-hidden', 'true');
  const place = function(element, x, y, w, h) {
    const style = element.style;
    style.position = 'absolute';
    style.left = x + 'px';
    style.top = y + 'px';
    style.width = w + 'px';
    style.height = h + 'px';
    style.margin = '0';
    style.padding = '0';
    style.border = '0';
    style.outline = 'none';
    style.overflow = 'hidden';
    style.pointerEvents = 'none';
  };
  const grid = document.createElement('div');
  grid.setAttribute('role', 'grid');
  grid.setAttribute('aria-label', UTF8ToString(board_name));
  grid.setAttribute('aria-rowcount', rows);
  grid.setAttribute('aria-colcount', columns);
  place(grid, board_x, board_y, side * columns, side * rows);
  const cells = [];
  for (let row = 0; row < rows; ++row) {
    const line = document.createElement('div');
    line.setAttribute('role', 'row');
    place(line, 0, row * side, side * columns, side);
    for (let column = 0; column < columns; ++column) {
      const index = cells.length;
      const cell = document.createElement('div');
      cell.setAttribute('role', 'gridcell');
      cell.tabIndex = index == 0 ? 0 : -1;
      place(cell, column * side, 0, side, side);
      cell.addEventListener('click', function() { _HandleCellClick(index); });
      cell.addEventListener('focus', function() { _HandleCellFocus(index); });
      line.appendChild(cell);
      cells.push(cell);
    }
    grid.appendChild(line);
  }
  // Arrows move the cursor, Space and Enter act on its cell; Tab and everything else are the
  // browser's, so the board is one stop in the page's Tab order.
  const keys = {ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, ' ': 6, Enter: 6};
  grid.addEventListener('keydown', function(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
    if (!Object.prototype.hasOwnProperty.call(keys, event.key)) return;
    event.preventDefault();
    _HandleKey(keys[event.key]);
  });
  const turn = document.createElement('div');
  turn.setAttribute('role', 'img');
  place(turn, panel_x, panel_y, panel_w, panel_h);
  const status = document.createElement('div');
  status.setAttribute('role', 'status');
  status.setAttribute('aria-live', 'polite');
  place(status, 0, 0, 1, 1);
  status.style.clipPath = 'inset(50%)';
  status.style.whiteSpace = 'nowrap';
  document.body.append(grid, turn, status);
  Module.page = {grid: grid, cells: cells, turn: turn, status: status, cursor: 0};
});

EM_JS(void, SetCellName, (int cell, const char* name), {
  Module.page.cells[cell].setAttribute('aria-label', UTF8ToString(name));
});

EM_JS(void, SetTurnText, (const char* text), {
  Module.page.turn.setAttribute('aria-label', UTF8ToString(text));
});

// Says `text` through the live region; the same words again are still a change, so they are
// said again.
EM_JS(void, Say, (const char* text), {
  const status = Module.page.status;
  const words = UTF8ToString(text);
  status.textContent = status.textContent == words ? words + '\u00a0' : words;
});

// Gives the keyboard focus to `cell`, the only cell in the page's Tab order.
EM_JS(void, FocusCell, (int cell), {
  const page = Module.page;
  page.cells[page.cursor].tabIndex = -1;
  page.cursor = cell;
  page.cells[cell].tabIndex = 0;
  page.cells[cell].focus({preventScroll: true});
});

// Sizes the canvas to width x height device pixels, shown at the client area's size in CSS
// pixels, and fills it with the background.
EM_JS(void, PrepareCanvas, (int width, int height, int css_width, int css_height, int background), {
  const canvas = document.getElementById('board');
  canvas.width = width;
  canvas.height = height;
  canvas.style.width = css_width + 'px';
  canvas.style.height = css_height + 'px';
  const context = canvas.getContext('2d', {alpha: false});
  context.fillStyle = '#' + background.toString(16).padStart(6, '0');
  context.fillRect(0, 0, width, height);
});

// Draws tile `tile` of sheet `sheet` (its tiles `side` device pixels a side) into the device
// rectangle (x, y, w, h); tile -1 fills it with the background instead. Scaling, if any, is smooth.
EM_JS(void, DrawTile, (int sheet, int side, int tile, int x, int y, int w, int h, int background), {
  const context = document.getElementById('board').getContext('2d', {alpha: false});
  if (tile < 0) {
    context.fillStyle = '#' + background.toString(16).padStart(6, '0');
    context.fillRect(x, y, w, h);
    return;
  }
  context.imageSmoothingEnabled = w != side;
  context.drawImage(Module.pictures[sheet], tile * side, 0, side, side, x, y, w, h);
});

// Fills the device rectangle (x, y, w, h) white: one bar of the keyboard cursor.
EM_JS(void, DrawBar, (int x, int y, int w, int h), {
  const context = document.getElementById('board').getContext('2d', {alpha: false});
  context.fillStyle = '#ffffff';
  context.fillRect(x, y, w, h);
});

// Calls HandlePointer(kind, id, button, x, y) for each pointer event on the canvas, with the point
// in the canvas's CSS pixels; kind is 0 down, 1 up, 2 cancelled. The browser is told not to pan or
// zoom on the canvas, which would cancel a touch that has begun. A pointer that goes down on the
// canvas is captured, so its release is heard even off the canvas, as the window hears a mouse
// button released outside it; it also brings the keyboard focus to the board, as a click on a
// window does.
EM_JS(void, ListenToPointers, (), {
  const canvas = document.getElementById('board');
  canvas.style.touchAction = 'none';
  const pass = function(kind) { return function(event) {
    const box = canvas.getBoundingClientRect();
    const x = (event.clientX - box.left) * canvas.clientWidth / box.width;
    const y = (event.clientY - box.top) * canvas.clientHeight / box.height;
    _HandlePointer(kind, event.pointerId, event.button, x, y);
    event.preventDefault();
  }; };
  canvas.addEventListener('pointerdown', function(event) {
    canvas.setPointerCapture(event.pointerId);
    const page = Module.page;
    if (!page.grid.contains(document.activeElement))
      page.cells[page.cursor].focus({preventScroll: true});
    pass(0)(event);
  });
  canvas.addEventListener('pointerup', pass(1));
  canvas.addEventListener('pointercancel', pass(2));
  canvas.addEventListener('lostpointercapture', pass(2));
});

// Calls RatioChanged() whenever the device pixel ratio may have changed: on every resize, and
// whenever a query of the current resolution stops matching, resized or not (a window moved to a
// denser screen, or the page zoomed).
EM_JS(void, WatchRatio, (), {
  addEventListener('resize', function() { _RatioChanged(); });
  const watch = function() {
    matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', function() {
      _RatioChanged();
      watch();
    }, {once: true});
  };
  watch();
});

// Calls Tick() every `milliseconds`. (The page's own timer rather than emscripten's: some of its
// releases never call back the interval they set up for a page whose main has returned.)
EM_JS(void, StartTicks, (double milliseconds), {
  setInterval(function() { _Tick(); }, milliseconds);
});

// Calls SheetReady(sheet) once that sheet is decoded, so that a frame drawn from it is drawn whole.
// The page carries the sheets as data; only the one in use is made an image and decoded, which
// keeps the launch short. (The page's first lines, from web/assemble.py, begin the one for the
// screen's ratio in Module.pictures before this script runs; this takes it from there.)
EM_JS(void, DecodeSheet, (int sheet), {
  const pictures = Module.pictures || (Module.pictures = {});
  if (!pictures[sheet]) {
    pictures[sheet] = new Image();
    pictures[sheet].src = Module.sheets[sheet];
  }
  pictures[sheet].decode().then(function() { _SheetReady(sheet); });
});
// clang-format on

plimo::FrontEnd front;
double ratio = 0;        // device pixels per CSS pixel the canvas is drawn at
bool turn_said = false;  // whose turn it is was said at the start

// The sheet a pixel ratio is drawn from: its own, or the next higher one.
int SheetFor(double pixel_ratio) {
  return std::min(kSheetRatios, std::max(1, static_cast<int>(std::ceil(pixel_ratio))));
}

int Device(int css) {
  return static_cast<int>(std::lround(css * ratio));
}

void DrawSquare(int square) {
  const int sheet = SheetFor(ratio);
  const Rect at = geometry::SquareRect(square);
  const int x = Device(at.x), y = Device(at.y);
  const int w = Device(at.x + at.width) - x, h = Device(at.y + at.height) - y;
  const int side = geometry::kSquareSide * sheet;
  const plimo::Look& look = front.Noted(square);
  const int background = static_cast<int>(plimo::web::kBackground);
  DrawTile(sheet, side, look.picture ? static_cast<int>(*look.picture) : -1, x, y, w, h,
           background);
  if (!look.cursor) return;
  // The bars scale as the window's painter scales them: each edge to its nearest device pixel.
  for (const Rect& bar : geometry::kCursorBars) {
    const int left = Device(at.x + bar.x), top = Device(at.y + bar.y);
    DrawBar(left, top, Device(at.x + bar.x + bar.width) - left,
            Device(at.y + bar.y + bar.height) - top);
  }
}

// Draws the whole canvas afresh at `new_ratio`, for the first frame and whenever the pixel ratio
// changes.
void DrawAll(double new_ratio) {
  ratio = new_ratio;
  front.TakeChanges();
  PrepareCanvas(Device(geometry::kClientWidth), Device(geometry::kClientHeight),
                geometry::kClientWidth, geometry::kClientHeight,
                static_cast<int>(plimo::web::kBackground));
  for (int square = 0; square < geometry::kSquareCount; ++square) {
    if (front.Noted(square).picture || front.Noted(square).cursor) DrawSquare(square);
  }
}

// Draws what changed since the last frame and tells the page's assistive layer what the front end
// says changed.
void Show(const plimo::Outcome& outcome = {}) {
  const plimo::Changes changes = front.TakeChanges();
  for (int square = 0; square < geometry::kSquareCount; ++square) {
    if (changes.looks.test(static_cast<std::size_t>(square))) DrawSquare(square);
  }
  for (plimo::CellIndex cell = 0; cell < plimo::kCellCount; ++cell) {
    if (changes.names.test(static_cast<std::size_t>(cell)))
      SetCellName(cell, plimo::words::CellName(front.game(), cell).c_str());
  }
  if (changes.turn) SetTurnText(std::string(plimo::words::TurnText(front.game())).c_str());
  if (outcome.focus_moved) FocusCell(front.Cursor());
  if (!outcome.message.empty()) Say(outcome.message.c_str());
}

// A new pixel ratio is drawn once its sheet is ready.
void FollowRatio() {
  if (emscripten_get_device_pixel_ratio() != ratio)
    DecodeSheet(SheetFor(emscripten_get_device_pixel_ratio()));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void Tick() {
  front.Tick();
  Show();
  // The first tick, a moment after the page is up, says whose turn it is once the live region
  // is known to the screen reader.
  if (!turn_said) {
    turn_said = true;
    Say(std::string(plimo::words::TurnText(front.game())).c_str());
  }
}

EMSCRIPTEN_KEEPALIVE void HandlePointer(int kind, int id, int button, double x, double y) {
  enum { kDown, kUp, kCancelled };
  switch (kind) {
    case kDown:
      front.PointerDown(id, button == 0, x, y);
      return Show();
    case kUp:
      return Show(front.PointerUp(id, button == 0, x, y));
    default:
      front.PointerCancel(id);
  }
}

EMSCRIPTEN_KEEPALIVE void HandleKey(int key) {
  Show(front.Press(static_cast<plimo::Key>(key)));
}

EMSCRIPTEN_KEEPALIVE void HandleCellClick(int cell) {
  Show(front.Click(static_cast<plimo::CellIndex>(cell)));
}

EMSCRIPTEN_KEEPALIVE void HandleCellFocus(int cell) {
  Show(front.Focus(static_cast<plimo::CellIndex>(cell)));
}

EMSCRIPTEN_KEEPALIVE void RatioChanged() {
  FollowRatio();
}

EMSCRIPTEN_KEEPALIVE void SheetReady(int sheet) {
  const double new_ratio = emscripten_get_device_pixel_ratio();
  if (SheetFor(new_ratio) != sheet) return;  // the ratio changed again meanwhile
  const bool first = ratio == 0;
  DrawAll(new_ratio);
  if (!first) return;
  const Rect panel = geometry::kTurnPanelRect;
  BuildPage(geometry::kBoardX, geometry::kBoardY, geometry::kSquareSide, plimo::kColumns,
            plimo::kRows, panel.x, panel.y, panel.width, panel.height,
            std::string(plimo::words::BoardName()).c_str());
  for (plimo::CellIndex cell = 0; cell < plimo::kCellCount; ++cell)
    SetCellName(cell, plimo::words::CellName(front.game(), cell).c_str());
  SetTurnText(std::string(plimo::words::TurnText(front.game())).c_str());
  // The board takes the focus as the page loads.
  FocusCell(front.Cursor());
  ListenToPointers();
  WatchRatio();
  StartTicks(kBlinkMilliseconds);
}

}  // extern "C"

int main() {
  DecodeSheet(SheetFor(emscripten_get_device_pixel_ratio()));
  return 0;
}
