// SPDX-License-Identifier: MIT
// The rules, in the order a game meets them: the starting position, a click, the move it makes
// and the turn handed on, then the questions the front ends ask of a position.
#include "game.h"

namespace plimo {

Game::Game() {
  // One pawn in each corner, clockwise from the top left, and the hole in the centre.
  SetOwner(0, Owner::Green);
  SetOwner(6, Owner::Blue);
  SetOwner(48, Owner::Purple);
  SetOwner(42, Owner::Red);
  SetOwner(24, Owner::Hole);
}

ClickResult Game::Click(int index) {
  ClickResult result;
  result.player = to_move_;
  if (!IsCellIndex(index)) return result;
  const auto cell = static_cast<CellIndex>(index);
  const Owner mine = OwnerOf(to_move_);

  if (At(cell) == mine) {
    // Picking the pawn already picked changes nothing.
    if (cell == picked_) return result;
    picked_ = cell;
    result.kind = ClickResult::Kind::Picked;
    result.from = cell;
    return result;
  }

  const int distance = LandingDistance(cell);
  if (distance == 0) return result;
  result.kind = ClickResult::Kind::Moved;
  result.from = picked_;
  result.to = cell;
  // A jump leaves the cell it starts from; a clone keeps it.
  if (distance == 2) SetOwner(picked_, Owner::Empty);
  SetOwner(cell, mine);
  // Every non-empty cell around the landing cell turns: opponents' pawns and the hole, which from
  // then on is an ordinary pawn.
  VisitBlock(cell, 1, [&](CellIndex near) {
    const Owner was = At(near);
    if (was == Owner::Empty || was == mine) return;
    result.taken[static_cast<std::size_t>(result.taken_count++)] = {near, was};
    SetOwner(near, mine);
  });
  picked_ = kNoCell;
  PassTurn(result);
  return result;
}

void Game::PassTurn(ClickResult& result) {
  // Each pass is one hand-over to the next player: players with no pawn are skipped, players whose
  // pawns are all boxed in are passed over. The fourth hand-over is back to the mover.
  for (std::size_t advances = 1; advances <= kPlayers.size(); ++advances) {
    to_move_ = NextPlayer(to_move_);
    if (PawnCount(to_move_) == 0) continue;
    if (HasMovablePawn(to_move_)) return;
    if (advances < kPlayers.size()) {
      result.passed_over[static_cast<std::size_t>(result.passed_over_count++)] = to_move_;
    }
  }
}

bool Game::HasMovablePawn(Player player) const {
  for (CellIndex cell = 0; cell < kCellCount; ++cell) {
    if (At(cell) == OwnerOf(player) && CanMove(cell)) return true;
  }
  return false;
}

bool Game::CanMove(CellIndex cell) const {
  bool any = false;
  VisitBlock(cell, 2, [&](CellIndex near) { any = any || IsEmpty(near); });
  return any;
}

int Game::LandingDistance(CellIndex cell) const {
  if (picked_ == kNoCell || !IsCellIndex(cell) || !IsEmpty(cell)) return 0;
  const int distance = CellDistance(picked_, cell);
  return distance <= 2 ? distance : 0;
}

int Game::PawnCount(Player player) const {
  int count = 0;
  for (const Owner owner : owners_)
    count += owner == OwnerOf(player) ? 1 : 0;
  return count;
}

bool Game::AnyoneCanMove() const {
  for (CellIndex cell = 0; cell < kCellCount; ++cell) {
    if (PlayerOf(At(cell)) && CanMove(cell)) return true;
  }
  return false;
}

}  // namespace plimo
