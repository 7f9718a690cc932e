// SPDX-License-Identifier: MIT
// The one way players act: a click on a board cell. A click on one of the current player's pawns
// picks it and marks where it can land; a click on a marked cell while a pawn is picked makes the
// move and passes the turn; every other click is ignored and changes nothing.
#include "board.h"

namespace plimo {

void Game::Board_Click(int index) {
  if (!IsCellIndex(index)) return;
  const auto cell = static_cast<CellIndex>(index);

  if (Board(cell).Tag == TagText::Of(Player)) {
    // Picking a pawn clears every marker, earlier landing cells and the movable-pawn markers alike.
    RemoveKeYi();
    SelectedCell = cell;
    VisitBlock(cell, 2, [&](CellIndex near) {
      if (IsEmpty(near)) Board(near).Picture = HolderOf(HolderName::KeYiMove).Picture;
    });
    return;
  }

  if (!IsEmpty(cell)) return;
  if (Board(cell).Picture != HolderOf(HolderName::KeYiMove).Picture || SelectedCell == kNoCell) {
    return;
  }
  TargetCell = cell;
  switch (Distance()) {
    case 1:
      PawnClone();
      break;
    case 2:
      PawnJump();
      break;
    default:
      // A landing marker out of the picked pawn's reach cannot come from play; make no move
      // rather than pass the turn with the move half begun.
      TargetCell = kNoCell;
      return;
  }
  NextTurn();
}

}  // namespace plimo
