// SPDX-License-Identifier: MIT
// The eleven pictures a square can show, and what is known about each: its name, the player whose
// colour it has, and whether it rings a pawn that can move. Every question asked of a picture
// reads this table rather than the enumeration's order; the order is the one the picture sheets
// are laid out in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game.h"

namespace plimo {

// A player's pawn, the same pawn ringed as one that can move, the mark of a cell the picked pawn
// can land on, an empty cell and the hole.
enum class Picture : std::uint8_t {
  PawnGreen,
  PawnBlue,
  PawnPurple,
  PawnRed,
  MovableGreen,
  MovableBlue,
  MovablePurple,
  MovableRed,
  Landing,
  Spot,
  Hole,
};
inline constexpr int kPictureCount = 11;

struct PictureFacts {
  Picture picture;
  std::string_view name;  // "PawnGreen"
  std::optional<Player> player;
  // A pawn ringed as one that can move.
  bool movable;
};

// One row per picture, in the enumeration's order.
inline constexpr std::array<PictureFacts, kPictureCount> kPictureFacts = {{
    {Picture::PawnGreen, "PawnGreen", Player::Green, false},
    {Picture::PawnBlue, "PawnBlue", Player::Blue, false},
    {Picture::PawnPurple, "PawnPurple", Player::Purple, false},
    {Picture::PawnRed, "PawnRed", Player::Red, false},
    {Picture::MovableGreen, "MovableGreen", Player::Green, true},
    {Picture::MovableBlue, "MovableBlue", Player::Blue, true},
    {Picture::MovablePurple, "MovablePurple", Player::Purple, true},
    {Picture::MovableRed, "MovableRed", Player::Red, true},
    {Picture::Landing, "Landing", std::nullopt, false},
    {Picture::Spot, "Spot", std::nullopt, false},
    {Picture::Hole, "Hole", std::nullopt, false},
}};

constexpr const PictureFacts& FactsOf(Picture picture) {
  return kPictureFacts[static_cast<std::size_t>(picture)];
}

// A player's pawn, ringed or plain.
constexpr Picture PawnPicture(Player player, bool movable) {
  for (const PictureFacts& facts : kPictureFacts) {
    if (facts.player == player && facts.movable == movable) return facts.picture;
  }
  return Picture::Spot;
}

// The table is sound: rows sit at their picture's place, and each player has one plain and one
// ringed pawn.
constexpr bool PicturesAreConsistent() {
  for (std::size_t i = 0; i < kPictureFacts.size(); ++i) {
    const PictureFacts& facts = kPictureFacts[i];
    if (static_cast<std::size_t>(facts.picture) != i) return false;
    if (facts.movable && !facts.player) return false;
  }
  for (const Player player : kPlayers) {
    if (FactsOf(PawnPicture(player, false)).player != player) return false;
    if (!FactsOf(PawnPicture(player, true)).movable) return false;
  }
  return true;
}
static_assert(PicturesAreConsistent());

}  // namespace plimo
