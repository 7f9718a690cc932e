// SPDX-License-Identifier: MIT
// The browser edition's adapter of the front end: the window's squares drawn on one canvas over
// the whole space the browser gives the page, laid out to fit it (fit.h) and laid out again when
// it changes, each picture drawn from its description (drawing.h) at the squares' own device
// pixels, once for each size, and copied from there; and over the canvas, for the keyboard and for
// screen readers, an invisible grid named "Board" of 49 cells laid exactly over the drawn ones, a
// label over the turn panel and a polite live region that says what each act did. The page's
// JavaScript (page.js) builds those elements, draws and listens; it hands each pointer event,
// key, cell click and focus, tick and change of space to the functions here, with everything the
// C++ needs to know of it as arguments, and the page presents what the front end says changed
// (PagePresenter). A tick every 250 ms blinks the turn indicator, or where the browser says the
// player prefers less motion it is marked steadily instead. The screen is kept awake while anyone
// can move, and leaving asks first once a move has been made. The words are in the first of
// the browser's languages that the page carries a catalogue of, or English.
//
// Every fact has one keeper: the game, the layout and the keyboard cursor are kept here, and the
// page is told them as they change; what only the page can know (its space and pixel ratio, the
// browser's languages, whether the player prefers less motion, a key's name, whether the board has
// the keyboard focus) is handed over as the arguments of the call that needs it. The C++ asks the
// page nothing, and the page asks the C++ one thing only, when it must know: whether leaving asks
// first.
#include <emscripten/em_macros.h>

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "built_in_catalogues.h"
#include "drawing.h"
#include "fit.h"
#include "front_end.h"
#include "geometry.h"
#include "keys.h"
#include "words.h"

// What page.js gives the C++ to call, all named page_... so that none can be taken for what the C++
// exports to page.js (below, named in capitals: Tick, CellClicked).
extern "C" {
void page_build(int columns, int rows, const char* board_name, int cursor);
void page_place_board(double x, double y, double width, double height);
void page_place_panel(double x, double y, double width, double height);
void page_name_cell(int cell, const char* name);
void page_name_turn(const char* text);
void page_say(const char* text);
void page_move_cursor(int from, int to);
void page_focus_cell(int cell);
void page_draw(const double* operations, int count);
void page_start_ticks(double milliseconds);
void page_keep_awake(bool on);
void page_set_language(const char* language, int right_to_left);
void page_after_first_frame();
}

namespace {

using plimo::geometry::Rect;
namespace fit = plimo::fit;
namespace geometry = plimo::geometry;
namespace drawing = plimo::drawing;
constexpr int kBackground = static_cast<int>(plimo::kBackground);

// What the canvas is to draw, kept here as a list of operations, each its code and then its
// numbers, and handed to the page in one call (page_draw) as the C++ returns to it: a picture
// is a few dozen operations, so a frame costs one crossing rather than hundreds. The codes are
// page.js's (page_draw), in the same order.
enum class Operation : int {
  Canvas,      // width, height, colour 0xRRGGBB: the board's canvas made afresh, filled
  Begin,       // slot, side, units, opaque: a picture's own canvas, drawn in until End
  End,         //
  Blit,        // slot, x, y: a picture copied onto the board
  FillSquare,  // x, y, width, height, colour 0xRRGGBB: on the board
  Colour,      // colour 0xRRGGBBAA: the fill of the next shape
  Linear,      // x0, y0, x1, y1: a linear gradient, its stops to follow
  Radial,      // x, y, radius: a radial gradient, its stops to follow
  Stop,        // offset, colour 0xRRGGBBAA
  Rect,        // x, y, width, height
  Disc,        // x, y, radius
  Ring,        // x, y, inner, outer
  Clip,        // x, y, radius: until Unclip
  Unclip,      //
};
// Enough for a first frame's drawing, its pictures among it; a longer list (the pictures drawn
// ahead at both sizes) is handed over in parts.
std::array<double, 2048> operations;
std::size_t noted = 0;  // how many numbers of `operations` are in use

void Flush() {
  if (noted == 0) return;
  page_draw(operations.data(), static_cast<int>(noted));
  noted = 0;
}

void Put(Operation operation, std::initializer_list<double> numbers = {}) {
  if (noted + 1 + numbers.size() > operations.size()) Flush();
  operations[noted++] = static_cast<int>(operation);
  for (const double number : numbers)
    operations[noted++] = number;
}

// Kept for the length of a call from the page: whatever it drew is handed over as it returns.
struct HandedOver {
  HandedOver() = default;
  HandedOver(const HandedOver&) = delete;
  HandedOver& operator=(const HandedOver&) = delete;
  ~HandedOver() { Flush(); }
};

// Made as the page starts (Start), once the words are in the page's language, so that the names it
// notes first are the ones the page shows.
std::optional<plimo::FrontEnd> front_end;
std::optional<fit::Layout> drawn;  // the layout the canvas is drawn at, once it is
// What the page draws into canvases of its own and copies from there: the eleven pictures, and
// the keyboard cursor and the turn mark, which are copied over a picture.
constexpr int kCursor = plimo::kPictureCount;
constexpr int kTurnMark = kCursor + 1;
constexpr int kDrawings = kTurnMark + 1;
// Which are drawn for the canvas, each in a slot of its own: all at the board's squares' size,
// then all at the turn panel's.
std::bitset<2 * kDrawings> drawings_made;

// The painter on the page's canvas: each call names its shape and fill with plain numbers, in
// the square's units, which the page scales to the device pixels of what it draws into.
class CanvasPainter : public drawing::Painter {
 public:
  void FillRect(double x, double y, double width, double height,
                const drawing::Fill& fill) override {
    Take(fill);
    Put(Operation::Rect, {x, y, width, height});
  }
  void FillDisc(drawing::Point centre, double radius, const drawing::Fill& fill) override {
    Take(fill);
    Put(Operation::Disc, {centre.x, centre.y, radius});
  }
  void FillRing(drawing::Point centre, double inner, double outer,
                const drawing::Fill& fill) override {
    Take(fill);
    Put(Operation::Ring, {centre.x, centre.y, inner, outer});
  }
  void ClipToDisc(drawing::Point centre, double radius) override {
    Put(Operation::Clip, {centre.x, centre.y, radius});
  }
  void EndClip() override { Put(Operation::Unclip); }

 private:
  // A colour as one number, 0xRRGGBBAA.
  static double Packed(drawing::Colour colour) {
    return static_cast<std::uint32_t>(colour.red) << 24 |
           static_cast<std::uint32_t>(colour.green) << 16 |
           static_cast<std::uint32_t>(colour.blue) << 8 | colour.alpha;
  }
  static void Take(const drawing::Fill& fill) {
    switch (fill.kind) {
      case drawing::Fill::Kind::Solid:
        Put(Operation::Colour, {Packed(fill.stops.front().colour)});
        return;
      case drawing::Fill::Kind::Linear:
        Put(Operation::Linear, {fill.from.x, fill.from.y, fill.to.x, fill.to.y});
        break;
      case drawing::Fill::Kind::Radial:
        Put(Operation::Radial, {fill.centre.x, fill.centre.y, fill.radius});
        break;
    }
    for (const drawing::Stop& stop : fill.stops)
      Put(Operation::Stop, {stop.offset, Packed(stop.colour)});
  }
};

CanvasPainter painter;

// The slot of `drawing` (a picture, kCursor or kTurnMark) drawn `side` device pixels a side (the
// board's squares' or the panel's), after drawing it there if it is not yet.
int Have(int drawing, int side) {
  const int slot = drawing + (side == drawn->side ? 0 : kDrawings);
  if (drawings_made.test(static_cast<std::size_t>(slot))) return slot;
  Put(Operation::Begin, {static_cast<double>(slot), static_cast<double>(side),
                         geometry::kSquareSide, drawing < plimo::kPictureCount ? 1.0 : 0.0});
  if (drawing == kCursor) {
    drawing::DrawCursor(painter);
  } else if (drawing == kTurnMark) {
    drawing::DrawTurnMark(painter);
  } else {
    drawing::DrawPicture(static_cast<plimo::Picture>(drawing), painter);
  }
  Put(Operation::End);
  drawings_made.set(static_cast<std::size_t>(slot));
  return slot;
}

void Blit(int slot, const Rect& at) {
  Put(Operation::Blit,
      {static_cast<double>(slot), static_cast<double>(at.x), static_cast<double>(at.y)});
}

// The page's side of the front end: squares drawn on the canvas, the pictures copied from where
// they are drawn at the canvas's squares' size, and the names, the cursor's place in the Tab
// order, the focus and the messages handed to the page's elements.
class PagePresenter : public plimo::Presenter {
 public:
  void DrawSquare(int square) override {
    const Rect at = drawn->SquareRect(square);
    const plimo::Look& look = front_end->Noted(square);
    if (look.picture) {
      Blit(Have(static_cast<int>(*look.picture), at.width), at);
    } else {
      Put(Operation::FillSquare,
          {static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.width),
           static_cast<double>(at.height), static_cast<double>(kBackground)});
    }
    if (look.cursor) Blit(Have(kCursor, at.width), at);
    if (look.turn_mark) Blit(Have(kTurnMark, at.width), at);
  }
  void RenameCell(plimo::CellIndex cell, const std::string& name) override {
    page_name_cell(cell, name.c_str());
  }
  void RenameTurn(std::string_view name) override { page_name_turn(std::string(name).c_str()); }
  // Only the cursor's cell is in the Tab order.
  void MoveCursor(plimo::CellIndex from, plimo::CellIndex to) override {
    page_move_cursor(from, to);
  }
  void FocusCursor(plimo::CellIndex cell) override { page_focus_cell(cell); }
  void Say(const std::string& message) override { page_say(message.c_str()); }
};

PagePresenter presenter;

// Draws the whole canvas afresh at `layout`, as last noted, for the first frame and whenever the
// space or the pixel ratio changes; the pictures are drawn again at the new size as they are
// needed.
void DrawAll(const fit::Layout& layout) {
  drawn = layout;
  Put(Operation::Canvas, {static_cast<double>(layout.width), static_cast<double>(layout.height),
                          static_cast<double>(kBackground)});
  drawings_made.reset();
  for (int square = 0; square < geometry::kSquareCount; ++square) {
    if (front_end->Noted(square) != plimo::Look{}) presenter.DrawSquare(square);
  }
}

// Draws everything not yet drawn at the sizes of the canvas's squares, once the frame is out, so
// that no input waits for it: the pictures at both, the cursor at the board's, the turn mark at
// the panel's.
void DrawPicturesAhead() {
  for (int picture = 0; picture < plimo::kPictureCount; ++picture) {
    Have(picture, drawn->side);
    Have(picture, drawn->panel_side);
  }
  Have(kCursor, drawn->side);
  Have(kTurnMark, drawn->panel_side);
}

void PlaceElements(const fit::Layout& layout) {
  const double css = 1 / layout.ratio;
  const Rect board = layout.Board();
  const Rect panel = layout.Panel();
  page_place_board(board.x * css, board.y * css, board.width * css, board.height * css);
  page_place_panel(panel.x * css, panel.y * css, panel.width * css, panel.height * css);
}

// Hands an act (a click, a key, a pointer's release) to the front end and presents what it did.
// The screen stays awake while anyone can move, so the page hears when an act has brought the
// game to its end, which nothing undoes.
template <typename Input>
void Handle(Input input) {
  const bool under_way = front_end->game().AnyoneCanMove();
  const plimo::Outcome outcome = input();
  front_end->Present(presenter, outcome);
  if (under_way && !front_end->game().AnyoneCanMove()) page_keep_awake(false);
}

// A cell index from the page, if it is one: anything else is refused whole, never cut down to one.
std::optional<plimo::CellIndex> CellFromPage(int cell) {
  if (!plimo::IsCellIndex(cell)) return std::nullopt;
  return static_cast<plimo::CellIndex>(cell);
}

}  // namespace

extern "C" {

// The blink timer's tick. The first, a moment after the page is up, is when the live region is
// known to a screen reader, which then hears whose turn it is.
EMSCRIPTEN_KEEPALIVE void Tick() {
  const HandedOver handed_over;
  front_end->Tick();
  front_end->Present(presenter, front_end->Greet());
}

// A pointer event at (x, y), in the canvas's CSS pixels; `button` is the DOM's (0 the primary).
// A pointer going down brings the keyboard focus to the board if it is elsewhere (`board_focused`
// says whether it is there), as a click on a window does.
EMSCRIPTEN_KEEPALIVE void PointerDown(int pointer, int button, double x, double y,
                                      bool board_focused) {
  const HandedOver handed_over;
  if (!board_focused) page_focus_cell(front_end->Cursor());
  const plimo::fit::Point at = drawn->ToClient(x, y);
  front_end->PointerDown(pointer, button == 0, at.x, at.y);
  front_end->Present(presenter);
}

EMSCRIPTEN_KEEPALIVE void PointerUp(int pointer, int button, double x, double y) {
  const HandedOver handed_over;
  const plimo::fit::Point at = drawn->ToClient(x, y);
  Handle([&] { return front_end->PointerUp(pointer, button == 0, at.x, at.y); });
}

EMSCRIPTEN_KEEPALIVE void PointerCancel(int pointer) {
  front_end->PointerCancel(pointer);
}

// The key named `name` (KeyboardEvent.key) went down, with Shift held or not, and Control, Alt or
// Meta held or not; returns whether the board took it, so that the browser does nothing more with
// it. Tab is the browser's: the board is one stop of the page.
EMSCRIPTEN_KEEPALIVE bool KeyPressed(const char* name, bool shift, bool command) {
  const HandedOver handed_over;
  const std::optional<plimo::Key> key =
      plimo::BoardKey(name, {shift, command}, plimo::TabKey::LeavesBoard);
  if (!key) return false;
  Handle([&] { return front_end->Press(*key); });
  return true;
}

EMSCRIPTEN_KEEPALIVE void CellClicked(int cell) {
  const HandedOver handed_over;
  if (const auto index = CellFromPage(cell)) Handle([&] { return front_end->Click(*index); });
}

// An assistive tool (or the player's Tab) gave a cell the focus.
EMSCRIPTEN_KEEPALIVE void CellFocused(int cell) {
  const HandedOver handed_over;
  if (const auto index = CellFromPage(cell))
    front_end->Present(presenter, front_end->Focus(*index));
}

// Whether the player's system asks for less motion (prefers-reduced-motion) changed.
EMSCRIPTEN_KEEPALIVE void MotionChanged(bool reduced) {
  const HandedOver handed_over;
  front_end->SetReducedMotion(reduced);
  front_end->Present(presenter);
}

// Whether leaving the page asks first: once a move has been made.
EMSCRIPTEN_KEEPALIVE bool LeavingAsksFirst() {
  return front_end->Started();
}

// The page's space is `width` x `height` CSS pixels at `ratio` device pixels each, perhaps
// changed: the page is laid out for it.
EMSCRIPTEN_KEEPALIVE void SpaceChanged(double width, double height, double ratio) {
  const HandedOver handed_over;
  const fit::Layout layout = fit::Fit(width, height, ratio);
  if (layout == drawn) return;
  const bool first = !drawn;
  DrawAll(layout);
  // The page's elements follow the first frame (FirstFrameShown).
  if (first) {
    page_after_first_frame();
    return;
  }
  PlaceElements(layout);
  // Anything that changed since the last frame (nothing, as every input presents its own).
  front_end->Present(presenter);
  DrawPicturesAhead();
}

// The first frame is on the screen: the page's elements are made, placed and named whole, as the
// front end noted them from the start, and the page begins to listen and to blink. A change of
// space before the page listened went unheard: the page hands its space over again as it begins.
EMSCRIPTEN_KEEPALIVE void FirstFrameShown() {
  const HandedOver handed_over;
  page_build(plimo::kColumns, plimo::kRows, std::string(plimo::words::BoardName()).c_str(),
             front_end->Cursor());
  PlaceElements(*drawn);
  for (plimo::CellIndex cell = 0; cell < plimo::kCellCount; ++cell)
    presenter.RenameCell(cell, front_end->CellName(cell));
  presenter.RenameTurn(plimo::words::TurnText(front_end->game()));
  // The board takes the focus as the page loads.
  page_focus_cell(front_end->Cursor());
  page_keep_awake(front_end->game().AnyoneCanMove());
  page_start_ticks(plimo::kBlinkMilliseconds);
  DrawPicturesAhead();
}

// The page's start, once its WebAssembly is ready: `languages` are the browser's, as language tags
// separated by commas in order of preference ("fr-CA,fr,en"), the page's space is `width` x
// `height` CSS pixels at `ratio`, and `reduced_motion` whether the player's system asks for less
// motion (the page hands over every change of it later, MotionChanged). The page speaks the first
// of the languages it has, English if none, and says which on the page, so that screen readers
// read it with that language's voice, and which way its words run; what the page says is asked
// of the front end from the first frame on (FirstFrameShown). The front end is made here, in that
// language; where less motion is asked for, the turn is marked steadily from the first frame on,
// as the front end notes it now.
EMSCRIPTEN_KEEPALIVE void Start(const char* languages, double width, double height, double ratio,
                                bool reduced_motion) {
  const std::string_view language = plimo::words::FirstBuiltInLanguage(languages);
  plimo::words::UseCatalogue(plimo::words::BuiltInCatalogue(language));
  page_set_language(plimo::words::LanguageTag(language).c_str(),
                    plimo::words::RightToLeft(language) ? 1 : 0);
  front_end.emplace();
  if (reduced_motion) {
    front_end->SetReducedMotion(true);
    front_end->TakeChanges();
  }
  SpaceChanged(width, height, ratio);
}

}  // extern "C"
