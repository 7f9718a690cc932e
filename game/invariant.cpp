// SPDX-License-Identifier: MIT
// The consistency check of a game in play. Besides each cell's picture agreeing with its code, it
// pins the marker discipline: landing markers exist exactly around a picked pawn, and movable-pawn
// markers, when shown, mark exactly the current player's pawns that can move.
#include "invariant.h"

#include <string>

namespace plimo {

namespace {

// A cell's picture fits its code when the plain form of the picture is the picture of the holder
// carrying that code: the plain picture itself, or a marker standing for it.
bool PictureFitsCode(const TagText& code, Picture picture) {
  return code.Text() == FactsOf(FactsOf(picture).plain).code;
}

std::string NameOf(Picture picture) {
  return std::string(FactsOf(picture).name);
}

std::string At(CellIndex index, const std::string& what) {
  return "cell " + std::to_string(index) + ": " + what;
}

std::string CheckHolders(const Game& game) {
  const Game fresh;
  for (const PictureFacts& facts : kPictureFacts) {
    const Holder& holder = game.HolderOf(facts.picture);
    const Holder& start = fresh.HolderOf(facts.picture);
    if (holder.Tag != start.Tag || holder.Picture != start.Picture) {
      return "holder " + NameOf(facts.picture) + " lost its code or picture";
    }
    if (!facts.pawn_holder && holder.Visible) {
      return "hidden holder " + NameOf(facts.picture) + " is visible";
    }
  }
  // Only the current player's indicator blinks; every other one is left showing.
  for (Colour colour : kColours) {
    const HolderName pawn = HoldersOf(colour).pawn;
    if (game.PlayerColour(game.Player) != colour && !game.HolderOf(pawn).Visible) {
      return "indicator " + NameOf(pawn) + " of a waiting player is hidden";
    }
  }
  return {};
}

}  // namespace

std::string CheckInvariant(const Game& game) {
  if (game.Player < 1 || game.Player > 4) return "Player " + std::to_string(game.Player);
  if (game.TargetCell != kNoCell) return "TargetCell set outside a move";
  const TagText own = TagText::Of(game.Player);
  if (game.SelectedCell != kNoCell &&
      (!IsCellIndex(game.SelectedCell) || game.Board(game.SelectedCell).Tag != own)) {
    return "SelectedCell " + std::to_string(game.SelectedCell) + " is not a pawn of Player";
  }
  if (std::string holders = CheckHolders(game); !holders.empty()) return holders;

  // Landing markers: exactly the empty cells within two steps of the picked pawn, or none.
  std::array<bool, kCellCount> reachable{};
  if (game.SelectedCell != kNoCell) {
    Game::VisitBlock(game.SelectedCell, 2, [&](CellIndex cell) { reachable[cell] = true; });
  }
  int pawn_markers = 0;
  int movable_pawns = 0;
  for (CellIndex i = 0; i < kCellCount; ++i) {
    const Cell& cell = game.Board(i);
    if (!PictureFitsCode(cell.Tag, cell.Picture)) {
      return At(i, "picture " + NameOf(cell.Picture) + " does not fit code \"" +
                       std::string(cell.Tag.Text()) + "\"");
    }
    const bool empty = game.IsEmpty(i);
    if (empty && (cell.Picture == Picture::KeYiMove) != reachable[i]) {
      return At(i, reachable[i] ? "empty cell in reach is not marked" : "stray landing marker");
    }
    const bool movable = cell.Tag == own && game.CanMove(i);
    movable_pawns += movable ? 1 : 0;
    if (IsMarker(cell.Picture) && FactsOf(cell.Picture).colour) {
      ++pawn_markers;
      if (!movable) return At(i, "marked pawn is not a movable pawn of Player");
    }
  }
  if (pawn_markers > 0 && game.SelectedCell != kNoCell) return "pawn markers beside a selection";
  if (pawn_markers > 0 && pawn_markers != movable_pawns) return "some movable pawns are not marked";
  return {};
}

}  // namespace plimo
