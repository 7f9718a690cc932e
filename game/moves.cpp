// SPDX-License-Identifier: MIT
// The rules of a single move: how far it goes, whether a pawn has anywhere to go, the one-step
// clone and the two-step jump, the conversion of the cells around the landing cell, and the
// clearing of every marker picture once a move is made or a pawn is picked.
#include <cstdlib>

#include "board.h"

namespace plimo {

int Game::Distance() const {
  const int dx = std::abs(ColumnOf(SelectedCell) - ColumnOf(TargetCell));
  const int dy = std::abs(RowOf(SelectedCell) - RowOf(TargetCell));
  return dx >= dy ? dx : dy;
}

bool Game::CanMove(CellIndex index) const {
  int empty = 0;
  VisitBlock(index, 2, [&](CellIndex cell) { empty += IsEmpty(cell) ? 1 : 0; });
  return empty > 0;
}

void Game::PawnClone() {
  ClaimCell(TargetCell);
  Capture();
  SelectedCell = kNoCell;
  TargetCell = kNoCell;
  RemoveKeYi();
}

void Game::PawnJump() {
  const Holder& spot = HolderOf(HolderName::Spot);
  Board(SelectedCell) = {spot.Tag, spot.Picture};
  PawnClone();
}

void Game::Capture() {
  // Every non-empty cell around the landing cell turns: opponents' pawns, the mover's own, the
  // landing cell itself and the hole, which from then on is an ordinary pawn.
  VisitBlock(TargetCell, 1, [&](CellIndex cell) {
    if (!IsEmpty(cell)) ClaimCell(cell);
  });
}

void Game::RemoveKeYi() {
  // Each marker picture goes back to the plain picture it stands for; codes are untouched.
  for (Cell& cell : board_) {
    if (IsMarker(cell.Picture)) cell.Picture = HolderOf(FactsOf(cell.Picture).plain).Picture;
  }
}

}  // namespace plimo
