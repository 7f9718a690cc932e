// SPDX-License-Identifier: MIT
// The game's pictures as drawing operations, shared by every front end: each picture, the keyboard
// cursor, the steady turn mark and the application icon is a short list of calls on a Painter, in
// the square's own units (a 50 x 50 square, origin at its top left, y down). Each front end
// implements the Painter on its own toolkit and scales the units to its device pixels, so every
// disc and ring is drawn as a curve at the resolution it lands on, never flattened first.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "looks.h"

namespace plimo::drawing {

// A colour in sRGB, with straight (not premultiplied) alpha: 255 is opaque.
struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;
  friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

struct Point {
  double x = 0.0;
  double y = 0.0;
};

// A colour stop of a gradient: at `offset`, from 0 to 1 along the gradient, it has `colour`;
// between stops the colour is interpolated, and beyond the first and last stop it stays theirs.
struct Stop {
  double offset = 0.0;
  Colour colour;
};

// How a shape is filled: one colour, a linear gradient from `from` (offset 0) to `to` (offset 1),
// or a radial gradient from `centre` (offset 0) out to `radius` (offset 1), its focus at the
// centre. A solid fill's one colour is stops[0].
struct Fill {
  enum class Kind : std::uint8_t { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  std::vector<Stop> stops;
  Point from;           // linear
  Point to;             // linear
  Point centre;         // radial
  double radius = 0.0;  // radial

  static Fill Solid(Colour colour) { return {Kind::Solid, {{0.0, colour}}, {}, {}, {}, 0.0}; }
  static Fill Linear(Point from, Point to, std::initializer_list<Stop> stops) {
    return {Kind::Linear, stops, from, to, {}, 0.0};
  }
  static Fill Radial(Point centre, double radius, std::initializer_list<Stop> stops) {
    return {Kind::Radial, stops, {}, {}, centre, radius};
  }
};

// What a front end draws with. Every call fills a shape, blending over what is already there
// (source over), anti-aliased. Coordinates and lengths are in the square's units.
class Painter {
 public:
  virtual ~Painter() = default;

  // The rectangle from (x, y), `width` across and `height` down.
  virtual void FillRect(double x, double y, double width, double height, const Fill& fill) = 0;
  // The disc of `radius` round `centre`.
  virtual void FillDisc(Point centre, double radius, const Fill& fill) = 0;
  // The band between two circles round `centre`, from `inner` out to `outer`.
  virtual void FillRing(Point centre, double inner, double outer, const Fill& fill) = 0;
  // Until EndClip, draws only within the disc of `radius` round `centre` (its edge anti-aliased).
  // Clips are not nested: a clip is always ended before the next begins.
  virtual void ClipToDisc(Point centre, double radius) = 0;
  virtual void EndClip() = 0;
};

// The picture as a square shows it: on its black square.
void DrawPicture(Picture picture, Painter& painter);

// The keyboard cursor, drawn over its cell's picture: white brackets in the square's corners, as
// rectangles (geometry::kCursorBars).
void DrawCursor(Painter& painter);

// The steady turn mark, drawn over the player to move's turn-panel square where the player asks for
// less motion: an amber stepped triangle in each corner, as rectangles (geometry::kTurnMarkBars).
void DrawTurnMark(Painter& painter);

// The application icon: the green pawn standing on its own, nothing drawn outside its ring, so
// whatever lies beneath shows there.
void DrawIcon(Painter& painter);

}  // namespace plimo::drawing
