// SPDX-License-Identifier: MIT
// The palette: the eleven pictures, the four colours, and one table of what is known about each
// picture (its colour, the plain form a marker stands for, whether its holder is in the turn
// panel, the code its holder carries, its name, its letter in test drawings and what a screen
// reader says of a cell showing it). Everything that asks such a question of a picture reads this
// table rather than the enumeration's order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace plimo {

// The eleven shared pictures. Each holder owns the picture of its own name; a cell refers to one
// of them, so pictures compare by identity.
enum class Picture : std::uint8_t {
  PawnGreen,
  PawnBlue,
  PawnPurple,
  PawnRed,
  KeYiGreen,
  KeYiBlue,
  KeYiPurple,
  KeYiRed,
  KeYiMove,
  Spot,
  Hole,
};
inline constexpr int kPictureCount = 11;

// A holder is named by the picture it owns. Holders and pictures pair off one to one for the whole
// game (a holder never changes its picture, and the invariant check pins that), so one
// enumeration names both: a second one would be the same eleven names in the same order, joined
// to this one by a cast.
using HolderName = Picture;

enum class Colour : std::uint8_t { Green, Blue, Purple, Red };
// The colours in turn order.
inline constexpr std::array<Colour, 4> kColours = {Colour::Green, Colour::Blue, Colour::Purple,
                                                   Colour::Red};

// Marks words that are said in the player's language: they stand here in English, and the front
// end looks them up in its catalogue where it says them.
constexpr std::string_view N_(std::string_view english) {
  return english;
}

struct PictureFacts {
  Picture picture;
  std::string_view name;  // as the holder is called, "PawnGreen"
  char letter;            // in the pictures drawings of the tests
  std::optional<Colour> colour;
  // What clearing the markers turns this picture into: a marker's plain form, or itself.
  Picture plain;
  // One of the four holders shown in the turn panel; only these may be shown or hidden.
  bool pawn_holder;
  // The code the holder carries at start and keeps.
  std::string_view code;
  // What a cell showing this picture holds, in words, as a screen reader tells it.
  std::string_view spoken;
};

// One row per picture, in the enumeration's order.
// TRANSLATORS: what a cell holds, said after its place: "row 2, column 3: green pawn".
inline constexpr std::array<PictureFacts, kPictureCount> kPictureFacts = {{
    {Picture::PawnGreen, "PawnGreen", 'g', Colour::Green, Picture::PawnGreen, true, "1",
     N_("green pawn")},
    {Picture::PawnBlue, "PawnBlue", 'b', Colour::Blue, Picture::PawnBlue, true, "2",
     N_("blue pawn")},
    {Picture::PawnPurple, "PawnPurple", 'p', Colour::Purple, Picture::PawnPurple, true, "3",
     N_("purple pawn")},
    {Picture::PawnRed, "PawnRed", 'r', Colour::Red, Picture::PawnRed, true, "4", N_("red pawn")},
    {Picture::KeYiGreen, "KeYiGreen", 'G', Colour::Green, Picture::PawnGreen, false, "1",
     N_("green pawn, can move")},
    {Picture::KeYiBlue, "KeYiBlue", 'B', Colour::Blue, Picture::PawnBlue, false, "2",
     N_("blue pawn, can move")},
    {Picture::KeYiPurple, "KeYiPurple", 'P', Colour::Purple, Picture::PawnPurple, false, "3",
     N_("purple pawn, can move")},
    {Picture::KeYiRed, "KeYiRed", 'R', Colour::Red, Picture::PawnRed, false, "4",
     N_("red pawn, can move")},
    {Picture::KeYiMove, "KeYiMove", '*', std::nullopt, Picture::Spot, false, "", N_("move here")},
    {Picture::Spot, "Spot", '.', std::nullopt, Picture::Spot, false, "0", N_("empty")},
    {Picture::Hole, "Hole", 'o', std::nullopt, Picture::Hole, false, "5", N_("hole")},
}};

constexpr const PictureFacts& FactsOf(Picture picture) {
  return kPictureFacts[static_cast<std::size_t>(picture)];
}

// A marker: a picture that stands for another until the markers are cleared.
constexpr bool IsMarker(Picture picture) {
  return FactsOf(picture).plain != picture;
}

// The table is sound: rows sit at their picture's place, a marker's plain form is a plain picture
// of its own colour, and the pawn holders are exactly the plain pictures that have a colour.
constexpr bool PaletteIsConsistent() {
  for (std::size_t i = 0; i < kPictureFacts.size(); ++i) {
    const PictureFacts& facts = kPictureFacts[i];
    if (static_cast<std::size_t>(facts.picture) != i) return false;
    if (IsMarker(facts.plain) || FactsOf(facts.plain).colour != facts.colour) return false;
    if (facts.pawn_holder != (facts.colour && !IsMarker(facts.picture))) return false;
  }
  return true;
}
static_assert(PaletteIsConsistent());

// Per colour: its pawn holder, its movable-pawn marker holder, and the indicator of the colour
// before it in the turn order, which is shown again when this colour's turn begins.
struct ColourHolders {
  HolderName pawn;
  HolderName marker;
  HolderName previous_indicator;
};

// Read off the table once, at compile time: a colour's pawn holder is its plain picture and its
// marker holder its marker picture. A colour the table gives no such picture does not compile.
inline constexpr std::array<ColourHolders, kColours.size()> kColourHolders = [] {
  const auto find = [](Colour colour, bool marker) {
    std::optional<HolderName> found;
    for (const PictureFacts& facts : kPictureFacts) {
      if (!found && facts.colour == colour && IsMarker(facts.picture) == marker) {
        found = facts.picture;
      }
    }
    return found.value();
  };
  std::array<ColourHolders, kColours.size()> holders{};
  for (std::size_t i = 0; i < kColours.size(); ++i) {
    const Colour previous = kColours[(i + kColours.size() - 1) % kColours.size()];
    holders[static_cast<std::size_t>(kColours[i])] = {
        find(kColours[i], false), find(kColours[i], true), find(previous, false)};
  }
  return holders;
}();

constexpr const ColourHolders& HoldersOf(Colour colour) {
  return kColourHolders[static_cast<std::size_t>(colour)];
}

}  // namespace plimo
