// SPDX-License-Identifier: MIT
// The pictures themselves. Every picture shares one frame: a black square holding a lit ring whose
// outer edge touches the four sides, cut by dark notches at the top, bottom, left and right. What
// sits inside the ring tells the cell apart: a glossy ball with its player's pips for a pawn, a
// dark hollow with a cross for an empty cell, a flat disc for the hole. The ring carries the state,
// by lightness as well as hue so that no player needs the hue to read it: a dim olive for the
// plain forms, the player's colour lit pale for a pawn that may move, a pale grey for a cell the
// picked pawn may land on.
#include "drawing.h"

#include <array>
#include <cmath>

#include "front_end.h"
#include "geometry.h"

namespace plimo::drawing {
namespace {

constexpr double kSide = geometry::kSquareSide;
constexpr double kCentre = kSide / 2.0;
constexpr Point kMiddle{kCentre, kCentre};
constexpr double kRingOuter = kSide / 2.0;  // touches all four sides
constexpr double kRingInner = kRingOuter - 5.0;
constexpr double kInsideRadius = 17.5;  // ball and hollow; leaves a dark gap inside the ring
constexpr double kHoleRadius = 18.5;    // the hole's disc reaches closer, parted by a thin circle

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kNotch{12, 12, 12};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kOlive{148, 148, 0};

constexpr Colour WhiteAt(std::uint8_t alpha) {
  return {255, 255, 255, alpha};
}
constexpr Colour BlackAt(std::uint8_t alpha) {
  return {0, 0, 0, alpha};
}

// A ring's colours from its lit upper right, through the middle, to its shaded lower left.
struct Shades {
  Colour lit;
  Colour middle;
  Colour shaded;
};

// The plain ring: olive, kept dim so every mark can stand out from it by being lighter, yet clear
// of the black it lies on.
constexpr Shades kPlainRing{{168, 168, 26}, {108, 108, 0}, {66, 66, 0}};
// The landing cell's ring: grey, lit pale.
constexpr Shades kLandingRing{{250, 250, 250}, {215, 215, 215}, {160, 160, 160}};

// Each player's colour, as the middle of its pawn shows it. The four are far apart in lightness as
// well as hue, so they stay apart for players who do not tell red from green, or blue from
// yellow, and each stands out from the black around the pawn.
constexpr Colour BallOf(Player player) {
  switch (player) {
    case Player::Green:
      return {85, 225, 65};
    case Player::Blue:
      return {91, 105, 190};
    case Player::Purple:
      return {225, 150, 255};
    case Player::Red:
      return {226, 60, 90};
  }
  return {85, 225, 65};
}

// The ring of a pawn that may move: its player's colour lit pale, so that it stands apart from
// the dim plain ring by lightness too.
constexpr Shades MovableRingOf(Player player) {
  switch (player) {
    case Player::Green:
      return {{215, 255, 205}, {160, 245, 140}, {100, 190, 85}};
    case Player::Blue:
      return {{235, 240, 255}, {196, 210, 255}, {140, 155, 235}};
    case Player::Purple:
      return {{248, 230, 255}, {240, 208, 255}, {195, 145, 220}};
    case Player::Red:
      return {{255, 232, 236}, {255, 198, 206}, {225, 135, 150}};
  }
  return kPlainRing;
}

// Scales a colour's channels by `factor`, keeping it within range.
constexpr Colour Scaled(Colour colour, double factor) {
  const auto channel = [factor](std::uint8_t value) {
    const double scaled = value * factor + 0.5;
    return static_cast<std::uint8_t>(scaled > 255.0 ? 255.0 : scaled);
  };
  return {channel(colour.red), channel(colour.green), channel(colour.blue), colour.alpha};
}

// The frame's ring, lit from the upper right: a diagonal gradient from pale to dark, then darkened
// towards both edges so it reads as a rounded band rather than a flat washer; and the notches that
// cut it on its four axes, on the pixel grid at 1x.
void DrawRing(Painter& painter, const Shades& shades) {
  constexpr std::uint8_t kRounding = 80;  // the darkening at both edges
  const double reach = kRingOuter * std::sqrt(0.5);
  painter.FillRing(
      kMiddle, kRingInner, kRingOuter,
      Fill::Linear({kCentre + reach, kCentre - reach}, {kCentre - reach, kCentre + reach},
                   {{0.0, shades.lit}, {0.5, shades.middle}, {1.0, shades.shaded}}));
  const double inner = kRingInner / kRingOuter;
  painter.FillRing(kMiddle, kRingInner, kRingOuter,
                   Fill::Radial(kMiddle, kRingOuter,
                                {{inner, BlackAt(kRounding)},
                                 {(1.0 + inner) / 2.0, BlackAt(0)},
                                 {1.0, BlackAt(kRounding)}}));
  const Fill notch = Fill::Solid(kNotch);
  const double depth = kRingOuter - kRingInner + 0.5;
  painter.FillRect(kCentre - 1.0, 0.0, 2.0, depth, notch);
  painter.FillRect(kCentre - 1.0, kSide - depth, 2.0, depth, notch);
  painter.FillRect(0.0, kCentre - 1.0, depth, 2.0, notch);
  painter.FillRect(kSide - depth, kCentre - 1.0, depth, 2.0, notch);
}

// Each player's mark: as many pips as the player's place in the turn order, laid out as on a die,
// black as the ground beneath the ball. The pips tell the players apart without their colours, in
// greyscale too. They keep clear of the highlight in the upper right.
constexpr double kPipRadius = 3.0;
constexpr double kPipOffset = 5.5;  // from the middle, across and down, for the pips off the middle

struct Pips {
  std::array<Point, 4> at;
  int count;
};

constexpr Pips PipsOf(Player player) {
  constexpr Point up_left{kCentre - kPipOffset, kCentre - kPipOffset};
  constexpr Point up_right{kCentre + kPipOffset, kCentre - kPipOffset};
  constexpr Point down_left{kCentre - kPipOffset, kCentre + kPipOffset};
  constexpr Point down_right{kCentre + kPipOffset, kCentre + kPipOffset};
  switch (player) {
    case Player::Green:
      return {{kMiddle}, 1};
    case Player::Blue:
      return {{up_left, down_right}, 2};
    case Player::Purple:
      return {{up_left, kMiddle, down_right}, 3};
    case Player::Red:
      return {{up_left, up_right, down_left, down_right}, 4};
  }
  return {{}, 0};
}

// A pawn: a glossy ball in the player's colour, brightest in the middle and falling off towards
// its rim, a soft sheen and a small white highlight towards the light in the upper right, and the
// player's pips.
void DrawBall(Painter& painter, Player player) {
  const Colour base = BallOf(player);
  painter.FillDisc(kMiddle, kInsideRadius,
                   Fill::Radial(kMiddle, kInsideRadius,
                                {{0.0, Scaled(base, 1.08)},
                                 {0.6, base},
                                 {0.9, Scaled(base, 0.88)},
                                 {1.0, Scaled(base, 0.72)}}));

  const Point glint{kCentre + 9.75, kCentre - 9.75};
  constexpr double kSheen = 6.0;
  painter.ClipToDisc(kMiddle, kInsideRadius);
  painter.FillDisc(glint, kSheen,
                   Fill::Radial(glint, kSheen, {{0.0, WhiteAt(110)}, {1.0, WhiteAt(0)}}));
  painter.EndClip();
  constexpr double kHighlight = 2.8;
  painter.FillDisc(
      glint, kHighlight,
      Fill::Radial(glint, kHighlight, {{0.0, kWhite}, {0.4, WhiteAt(235)}, {1.0, WhiteAt(0)}}));

  const Pips pips = PipsOf(player);
  for (int i = 0; i < pips.count; ++i)
    painter.FillDisc(pips.at[static_cast<std::size_t>(i)], kPipRadius, Fill::Solid(kBlack));
}

// An empty cell: a hollow in shadow at the top and catching light at the bottom, crossed through
// its centre in `cross` with a white glint where the arms meet.
void DrawHollow(Painter& painter, Colour cross) {
  painter.FillDisc(
      kMiddle, kInsideRadius,
      Fill::Linear({kCentre, kCentre - kInsideRadius}, {kCentre, kCentre + kInsideRadius},
                   {{0.0, {8, 8, 8}},
                    {0.45, {36, 36, 36}},
                    {0.75, {118, 118, 118}},
                    {1.0, {150, 150, 150}}}));
  // Thin arms on the pixel grid at 1x, clipped to the hollow so their ends follow its rim.
  painter.ClipToDisc(kMiddle, kInsideRadius);
  const Fill arms = Fill::Solid(cross);
  painter.FillRect(kCentre - 1.0, kCentre - kInsideRadius, 2.0, 2.0 * kInsideRadius, arms);
  painter.FillRect(kCentre - kInsideRadius, kCentre - 1.0, 2.0 * kInsideRadius, 2.0, arms);
  painter.EndClip();
  constexpr double kGlint = 2.5;
  painter.FillDisc(
      kMiddle, kGlint,
      Fill::Radial(kMiddle, kGlint, {{0.0, kWhite}, {0.5, kWhite}, {1.0, WhiteAt(0)}}));
}

// Everything of a picture but what lies under it: the ring and what sits inside it.
void DrawRingAndInside(Picture picture, Painter& painter) {
  const PictureFacts& facts = FactsOf(picture);
  if (facts.player) {
    DrawRing(painter, facts.movable ? MovableRingOf(*facts.player) : kPlainRing);
    DrawBall(painter, *facts.player);
  } else if (picture == Picture::Hole) {
    DrawRing(painter, kPlainRing);
    painter.FillDisc(kMiddle, kHoleRadius, Fill::Solid(kOlive));
  } else {
    const Shades& ring = picture == Picture::Landing ? kLandingRing : kPlainRing;
    DrawRing(painter, ring);
    DrawHollow(painter, ring.middle);
  }
}

}  // namespace

void DrawPicture(Picture picture, Painter& painter) {
  painter.FillRect(0.0, 0.0, kSide, kSide, Fill::Solid(kBlack));
  DrawRingAndInside(picture, painter);
}

void DrawCursor(Painter& painter) {
  const Fill white = Fill::Solid(kWhite);
  for (const geometry::Rect& bar : geometry::kCursorBars)
    painter.FillRect(bar.x, bar.y, bar.width, bar.height, white);
}

void DrawTurnMark(Painter& painter) {
  const Fill amber = Fill::Solid({static_cast<std::uint8_t>(kTurnMarkColour >> 16),
                                  static_cast<std::uint8_t>(kTurnMarkColour >> 8),
                                  static_cast<std::uint8_t>(kTurnMarkColour)});
  for (const geometry::Rect& bar : geometry::kTurnMarkBars)
    painter.FillRect(bar.x, bar.y, bar.width, bar.height, amber);
}

void DrawIcon(Painter& painter) {
  // The black reaches to the middle of the opaque ring, so the ring covers its edge whole and only
  // the ring's own outer edge meets what lies beneath.
  painter.FillDisc(kMiddle, (kRingInner + kRingOuter) / 2.0, Fill::Solid(kBlack));
  DrawRingAndInside(Picture::PawnGreen, painter);
}

}  // namespace plimo::drawing
