// SPDX-License-Identifier: MIT
// The browser edition's front end: the same rules object the window owns, shown on one canvas
// laid out as the window, with the window's pictures from the sheets inlined in the page. A click
// counts, as in the window, when a pointer goes down and comes up on the same board cell; mouse,
// pen and touch all arrive as pointer events, only one pointer is followed at a time (a second
// finger down meanwhile is ignored), and no other kind of event is listened to, so a tap is never
// taken twice. Ticks every 250 ms blink the turn indicator. The canvas is drawn at the screen's
// device pixel ratio from the sheet of that ratio, or the next higher one scaled down.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "game.h"
#include "web_layout.h"

namespace {

using plimo::web::kSquares;
constexpr int kSquareCount = static_cast<int>(std::size(kSquares));
constexpr double kBlinkMilliseconds = 250;
constexpr int kSheetRatios = 3;

// The page's own JavaScript, for what emscripten's interfaces do not cover: drawing on a 2D
// canvas, and pointer events. (Kept from the C++ formatter, which does not know JavaScript.)
// clang-format off

// Sizes the canvas for `ratio` device pixels per CSS pixel and fills it with the background.
EM_JS(void, PrepareCanvas, (int width, int height, int background), {
  const canvas = document.getElementById('board');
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
  context.drawImage(document.getElementById('sheet-' + sheet), tile * side, 0, side, side,
                    x, y, w, h);
});

// Calls HandlePointer(kind, id, button, x, y) for each pointer event on the canvas, with the point
// in the canvas's CSS pixels; kind is 0 down, 1 up, 2 cancelled. The browser is told not to pan or
// zoom on the canvas, which would cancel a touch that has begun. A pointer that goes down on the
// canvas is captured, so its release is heard even off the canvas, as the window hears a mouse
// button released outside it.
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
    pass(0)(event);
  });
  canvas.addEventListener('pointerup', pass(1));
  canvas.addEventListener('pointercancel', pass(2));
  canvas.addEventListener('lostpointercapture', pass(2));
});

// Calls SheetReady(sheet) once that sheet is decoded, so that a frame drawn from it is drawn whole.
// Only the sheet in use is decoded, which keeps the launch short.
EM_JS(void, DecodeSheet, (int sheet), {
  document.getElementById('sheet-' + sheet).decode().then(function() { _SheetReady(sheet); });
});
// clang-format on

// What a square shows: a picture, or nothing (a turn-panel holder in its hidden phase).
using Look = std::optional<plimo::Picture>;

plimo::Game game = plimo::Game::NewGame();
std::array<Look, kSquareCount> drawn;
double ratio = 0;            // device pixels per CSS pixel the canvas is drawn at
int pointer = -1;            // the pointer being followed, or -1
std::optional<int> pressed;  // the board cell it went down on

Look LookOf(int square) {
  const plimo::web::Square& at = kSquares[square];
  if (at.holder < 0) return game.Board(static_cast<plimo::CellIndex>(square)).Picture;
  const plimo::Holder& holder = game.HolderOf(static_cast<plimo::HolderName>(at.holder));
  return holder.Visible ? Look(holder.Picture) : std::nullopt;
}

// The sheet a pixel ratio is drawn from: its own, or the next higher one.
int SheetFor(double pixel_ratio) {
  return std::min(kSheetRatios, std::max(1, static_cast<int>(std::ceil(pixel_ratio))));
}

int Device(int css) {
  return static_cast<int>(std::lround(css * ratio));
}

void DrawSquare(int square) {
  const int sheet = SheetFor(ratio);
  const plimo::web::Square& at = kSquares[square];
  const int x = Device(at.x), y = Device(at.y);
  const int side = plimo::web::kSquareSide;
  const Look& look = drawn[static_cast<std::size_t>(square)];
  DrawTile(sheet, side * sheet, look ? static_cast<int>(*look) : -1, x, y, Device(at.x + side) - x,
           Device(at.y + side) - y, static_cast<int>(plimo::web::kBackground));
}

// Draws the whole canvas afresh at `new_ratio`, for the first frame and whenever the pixel ratio
// changes.
void DrawAll(double new_ratio) {
  ratio = new_ratio;
  const int width = Device(plimo::web::kClientWidth), height = Device(plimo::web::kClientHeight);
  emscripten_set_canvas_element_size("#board", width, height);
  emscripten_set_element_css_size("#board", plimo::web::kClientWidth, plimo::web::kClientHeight);
  PrepareCanvas(width, height, static_cast<int>(plimo::web::kBackground));
  for (int square = 0; square < kSquareCount; ++square) {
    drawn[static_cast<std::size_t>(square)] = LookOf(square);
    if (drawn[static_cast<std::size_t>(square)]) DrawSquare(square);
  }
}

// Draws every square whose look differs from what was drawn.
void DrawChanges() {
  for (int square = 0; square < kSquareCount; ++square) {
    const Look look = LookOf(square);
    if (look != drawn[static_cast<std::size_t>(square)]) {
      drawn[static_cast<std::size_t>(square)] = look;
      DrawSquare(square);
    }
  }
}

std::optional<int> BoardCellAt(double x, double y) {
  const int side = plimo::web::kSquareSide;
  for (int square = 0; square < kSquareCount; ++square) {
    const plimo::web::Square& at = kSquares[square];
    if (at.holder < 0 && x >= at.x && x < at.x + side && y >= at.y && y < at.y + side)
      return square;
  }
  return std::nullopt;
}

void Tick(void*) {
  game.Timer1_Timer();
  DrawChanges();
}

// A new pixel ratio (the page zoomed, or moved to another screen) is drawn once its sheet is ready.
EM_BOOL Resized(int, const EmscriptenUiEvent*, void*) {
  if (emscripten_get_device_pixel_ratio() != ratio)
    DecodeSheet(SheetFor(emscripten_get_device_pixel_ratio()));
  return EM_FALSE;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void HandlePointer(int kind, int id, int button, double x, double y) {
  enum { kDown, kUp, kCancelled };
  if (kind == kDown) {
    if (pointer != -1 || button != 0) return;
    pointer = id;
    pressed = BoardCellAt(x, y);
    return;
  }
  if (id != pointer) return;
  pointer = -1;
  const std::optional<int> cell = pressed;
  pressed.reset();
  if (kind != kUp || !cell || BoardCellAt(x, y) != cell) return;
  game.Board_Click(*cell);
  DrawChanges();
}

EMSCRIPTEN_KEEPALIVE void SheetReady(int sheet) {
  const double new_ratio = emscripten_get_device_pixel_ratio();
  if (SheetFor(new_ratio) != sheet) return;  // the ratio changed again meanwhile
  const bool first = ratio == 0;
  DrawAll(new_ratio);
  if (!first) return;
  ListenToPointers();
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, Resized);
  emscripten_set_interval(Tick, kBlinkMilliseconds, nullptr);
}

}  // extern "C"

int main() {
  DecodeSheet(SheetFor(emscripten_get_device_pixel_ratio()));
  return 0;
}
