// SPDX-License-Identifier: MIT
// The consistency check of a game in play: every cell holds a known owner, the hole is in the
// centre if anywhere, a picked pawn is the player to move's, and while anyone can move, the player
// to move can.
#include "invariant.h"

#include <string>

namespace plimo {

namespace {

std::string At(CellIndex index, const std::string& what) {
  return "cell " + std::to_string(index) + ": " + what;
}

}  // namespace

std::string CheckInvariant(const Game& game) {
  if (static_cast<int>(game.ToMove()) >= static_cast<int>(kPlayers.size())) {
    return "player to move " + std::to_string(static_cast<int>(game.ToMove()));
  }
  for (CellIndex i = 0; i < kCellCount; ++i) {
    const Owner owner = game.At(i);
    if (static_cast<int>(owner) > static_cast<int>(Owner::Hole)) {
      return At(i, "owner " + std::to_string(static_cast<int>(owner)));
    }
    // The hole never moves: it stays in the centre until a capture makes it a pawn.
    if (owner == Owner::Hole && i != kCellCount / 2) return At(i, "a hole off the centre");
  }
  const CellIndex picked = game.Picked();
  if (picked != kNoCell && (!IsCellIndex(picked) || game.At(picked) != OwnerOf(game.ToMove()))) {
    return "picked cell " + std::to_string(picked) + " is not a pawn of the player to move";
  }
  if (game.AnyoneCanMove()) {
    bool movable = false;
    for (CellIndex i = 0; i < kCellCount; ++i)
      movable = movable || game.IsMovable(i);
    if (!movable) return "the player to move cannot move while others can";
  }
  return {};
}

}  // namespace plimo
