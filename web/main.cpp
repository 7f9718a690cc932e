// SPDX-License-Identifier: MIT
// The browser edition's adapter of the front end: the window's squares drawn on one canvas over
// the whole space the browser gives the page, laid out to fit it (fit.h) and laid out again when
// it changes, from picture sheets the page carries; and over the canvas, for the keyboard and for
// screen readers, an invisible grid named "Board" of 49 cells laid exactly over the drawn ones, a
// label over the turn panel and a polite live region that says what each act did. The page's
// JavaScript (page.js) builds those elements, draws and listens; it hands each pointer event,
// key, cell click and focus, tick and change of space to the functions here, which pass them to
// the front end, and the page presents what it says changed (PagePresenter). A tick every 250 ms
// blinks the turn indicator, or where the browser says the player prefers less motion it is marked
// steadily instead. The screen is kept awake while anyone can move, and leaving asks first
// once a move has been made. The words are in the first of the browser's languages that the page
// carries a catalogue of, or English.
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "built_in_catalogues.h"
#include "fit.h"
#include "front_end.h"
#include "geometry.h"
#include "keys.h"
#include "words.h"

// What page.js gives the C++ to call, all named page_... so that none can be taken for what the C++
// exports to page.js (below, named in capitals: Tick, CellClicked).
extern "C" {
void page_build(int columns, int rows, const char* board_name);
void page_place_board(double x, double y, double side);
void page_place_panel(double x, double y, double width, double height);
void page_name_cell(int cell, const char* name);
void page_name_turn(const char* text);
void page_say(const char* text);
void page_focus_cell(int cell);
void page_leave_cell(int cell);
double page_space_width();
double page_space_height();
void page_prepare_canvas(int width, int height, int background);
void page_draw_tile(int sheet, int side, int tile, int x, int y, int w, int h, int background);
void page_draw_bar(int x, int y, int w, int h, int colour);
bool page_watch_motion();
void page_start_ticks(double milliseconds);
void page_decode_sheet(int sheet);
void page_keep_awake(bool on);
void page_preferred_languages(char* buffer, int size);
void page_set_language(const char* language);
void page_after_first_frame();
}

namespace {

using plimo::geometry::Rect;
namespace fit = plimo::fit;
namespace geometry = plimo::geometry;
constexpr int kBackground = static_cast<int>(plimo::kBackground);
constexpr int kCursorColour = 0xffffff;
constexpr int kTurnMarkColour = static_cast<int>(plimo::kTurnMarkColour);

plimo::FrontEnd front;
std::optional<fit::Layout> drawn;  // the layout the canvas is drawn at, once it is
bool awake = false;                // the screen is asked to stay awake
// The name of the key pressed last (KeyboardEvent.key), written by page.js.
std::array<char, 32> key_name{};

fit::Layout LayoutNow() {
  return fit::Fit(page_space_width(), page_space_height(), emscripten_get_device_pixel_ratio());
}

// The sheet for the larger of the board's and the turn panel's squares.
int SheetOf(const fit::Layout& layout) {
  return static_cast<int>(fit::SheetFor(std::max(layout.side, layout.panel_side)));
}

// The page's side of the front end: squares drawn on the canvas from the sheet for the layout it
// is drawn at, and the names, the cursor's place in the Tab order, the focus and the messages
// handed to the page's elements.
class PagePresenter : public plimo::Presenter {
 public:
  void DrawSquare(int square) override {
    const fit::Layout& layout = *drawn;
    const int sheet = SheetOf(layout);
    const Rect at = layout.SquareRect(square);
    const plimo::Look& look = front.Noted(square);
    page_draw_tile(sheet, fit::kSheetSides[static_cast<std::size_t>(sheet)],
                   look.picture ? static_cast<int>(*look.picture) : -1, at.x, at.y, at.width,
                   at.height, kBackground);
    if (look.cursor) {
      for (const Rect& bar : layout.CursorBars(square))
        page_draw_bar(bar.x, bar.y, bar.width, bar.height, kCursorColour);
    }
    if (look.turn_mark) {
      for (const Rect& bar : layout.TurnMarkBars(square))
        page_draw_bar(bar.x, bar.y, bar.width, bar.height, kTurnMarkColour);
    }
  }
  void RenameCell(plimo::CellIndex cell, const std::string& name) override {
    page_name_cell(cell, name.c_str());
  }
  void RenameTurn(std::string_view name) override { page_name_turn(std::string(name).c_str()); }
  // Only the cursor's cell is in the Tab order.
  void MoveCursor(plimo::CellIndex from, plimo::CellIndex) override { page_leave_cell(from); }
  void FocusCursor(plimo::CellIndex cell) override { page_focus_cell(cell); }
  void Say(const std::string& message) override { page_say(message.c_str()); }
};

PagePresenter presenter;

// Draws the whole canvas afresh at `layout`, as last noted, for the first frame and whenever the
// space or the pixel ratio changes.
void DrawAll(const fit::Layout& layout) {
  drawn = layout;
  page_prepare_canvas(layout.width, layout.height, kBackground);
  for (int square = 0; square < geometry::kSquareCount; ++square) {
    if (front.Noted(square) != plimo::Look{}) presenter.DrawSquare(square);
  }
}

void PlaceElements(const fit::Layout& layout) {
  const double css = 1 / layout.ratio;
  const Rect board = layout.Board();
  const Rect panel = layout.Panel();
  page_place_board(board.x * css, board.y * css, layout.side * css);
  page_place_panel(panel.x * css, panel.y * css, panel.width * css, panel.height * css);
}

// The screen stays awake while anyone can move.
void FollowGame() {
  if (const bool under_way = front.game().AnyoneCanMove(); under_way != awake) {
    awake = under_way;
    page_keep_awake(awake);
  }
}

// Presents what changed since the last frame, with what an input did.
void Show(const plimo::Outcome& outcome = {}) {
  front.Present(presenter, outcome);
  FollowGame();
}

plimo::fit::Point ToClient(double x, double y) {
  return drawn->ToClient(x, y);
}

}  // namespace

extern "C" {

// The blink timer's tick. The first, a moment after the page is up, is when the live region is
// known to a screen reader, which then hears whose turn it is.
EMSCRIPTEN_KEEPALIVE void Tick() {
  front.Tick();
  Show(front.Greet());
}

// A pointer event at (x, y), in the canvas's CSS pixels; `button` is the DOM's (0 the primary).
EMSCRIPTEN_KEEPALIVE void PointerDown(int pointer, int button, double x, double y) {
  const plimo::fit::Point at = ToClient(x, y);
  front.PointerDown(pointer, button == 0, at.x, at.y);
  Show();
}

EMSCRIPTEN_KEEPALIVE void PointerUp(int pointer, int button, double x, double y) {
  const plimo::fit::Point at = ToClient(x, y);
  Show(front.PointerUp(pointer, button == 0, at.x, at.y));
}

EMSCRIPTEN_KEEPALIVE void PointerCancel(int pointer) {
  front.PointerCancel(pointer);
}

// Where page.js writes the name of a key before it calls KeyPressed.
EMSCRIPTEN_KEEPALIVE char* KeyNameBuffer() {
  return key_name.data();
}
EMSCRIPTEN_KEEPALIVE int KeyNameBufferSize() {
  return static_cast<int>(key_name.size());
}

// The key named in the buffer went down, with Shift held or not, and Control, Alt or Meta held or
// not; returns whether the board took it, so that the browser does nothing more with it. Tab is
// the browser's: the board is one stop of the page.
EMSCRIPTEN_KEEPALIVE bool KeyPressed(bool shift, bool command) {
  const std::optional<plimo::Key> key =
      plimo::BoardKey(key_name.data(), {shift, command}, plimo::TabKey::LeavesBoard);
  if (!key) return false;
  Show(front.Press(*key));
  return true;
}

// Whether the player's system asks for less motion (prefers-reduced-motion) changed. Before the
// first frame, what is noted is what the first frame draws.
EMSCRIPTEN_KEEPALIVE void MotionChanged(bool reduced) {
  front.SetReducedMotion(reduced);
  if (!drawn) {
    front.TakeChanges();
    return;
  }
  Show();
}

EMSCRIPTEN_KEEPALIVE void CellClicked(int cell) {
  Show(front.Click(static_cast<plimo::CellIndex>(cell)));
}

// What page.js asks as it needs it, rather than keep a copy: the cell the keyboard cursor is on,
// whether the screen is to stay awake, and whether leaving the page asks first.
EMSCRIPTEN_KEEPALIVE int CursorCell() {
  return front.Cursor();
}
EMSCRIPTEN_KEEPALIVE bool WantsAwake() {
  return awake;
}
// Once a move has been made.
EMSCRIPTEN_KEEPALIVE bool LeavingAsksFirst() {
  return front.Started();
}

EMSCRIPTEN_KEEPALIVE void CellFocused(int cell) {
  Show(front.Focus(static_cast<plimo::CellIndex>(cell)));
}

// The space or the pixel ratio may have changed: the page is laid out again once the sheet for
// the new size is ready (at once if it is the one in use).
EMSCRIPTEN_KEEPALIVE void SpaceChanged() {
  page_decode_sheet(SheetOf(LayoutNow()));
}

EMSCRIPTEN_KEEPALIVE void SheetReady(int sheet) {
  const fit::Layout layout = LayoutNow();
  if (SheetOf(layout) != sheet) return;  // the space changed again meanwhile
  const bool first = !drawn;
  DrawAll(layout);
  // The page's elements follow the first frame (FirstFrameShown).
  if (first) return page_after_first_frame();
  PlaceElements(layout);
  // Anything that changed since the last frame (nothing, as every input presents its own).
  Show();
}

// The first frame is on the screen: the page's elements are made, placed and named whole, as the
// front end noted them from the start, and the page begins to listen and to blink.
EMSCRIPTEN_KEEPALIVE void FirstFrameShown() {
  page_build(plimo::kColumns, plimo::kRows, std::string(plimo::words::BoardName()).c_str());
  PlaceElements(*drawn);
  for (plimo::CellIndex cell = 0; cell < plimo::kCellCount; ++cell)
    presenter.RenameCell(cell, front.CellName(cell));
  presenter.RenameTurn(plimo::words::TurnText(front.game()));
  // The board takes the focus as the page loads.
  page_focus_cell(front.Cursor());
  FollowGame();
  page_start_ticks(plimo::kBlinkMilliseconds);
  // A change of space before the page listened went unheard.
  if (LayoutNow() != *drawn) SpaceChanged();
}

}  // extern "C"

int main() {
  // The page speaks the first of the browser's languages it has, English if none, and says which
  // on the page, so that screen readers read it with that language's voice.
  std::array<char, 256> languages{};
  page_preferred_languages(languages.data(), static_cast<int>(languages.size()));
  const std::string_view language = plimo::words::FirstBuiltInLanguage(languages.data());
  plimo::words::UseCatalogue(plimo::words::BuiltInCatalogue(language));
  page_set_language(plimo::words::LanguageTag(language).c_str());
  // Where the system asks for less motion the turn is marked steadily, from the first frame on;
  // the page follows the wish as it changes (MotionChanged).
  MotionChanged(page_watch_motion());
  // What the page says is asked of the front end from the first frame on (SheetReady), after
  // whatever is set up here first.
  SpaceChanged();
  return 0;
}
