// SPDX-License-Identifier: MIT
// The rules, in the order a game meets them: setting up the board, a click on a cell, the move it
// makes, passing the turn, the blinking turn indicator, and last the helpers all of them share
// (finding a player's colour from the pawn holders' codes, handing a cell to the current player).
#include "game.h"

namespace plimo {

namespace {
// Advancing this many times within one hand-over brings the turn back to the player it started
// from; if nobody could be marked by then, nobody can move and the game is over.
constexpr int kAdvancesPerRound = 4;
}  // namespace

Game::Game() {
  // Each holder owns the picture of its own name and keeps its code; only the four pawn holders
  // start visible.
  for (const PictureFacts& facts : kPictureFacts) {
    holders_[static_cast<std::size_t>(facts.picture)] = {facts.code, facts.picture,
                                                         facts.pawn_holder};
  }

  for (Cell& cell : board_)
    cell = {HolderOf(HolderName::Spot).Tag, Picture::Spot};
  // One pawn in each corner, clockwise from the top left, and the hole in the centre.
  constexpr struct {
    CellIndex cell;
    HolderName holder;
  } kStart[] = {
      {0, HolderName::PawnGreen}, {6, HolderName::PawnBlue}, {48, HolderName::PawnPurple},
      {42, HolderName::PawnRed},  {24, HolderName::Hole},
  };
  for (const auto& start : kStart) {
    const Holder& holder = HolderOf(start.holder);
    Board(start.cell) = {holder.Tag, holder.Picture};
  }
}

Game Game::NewGame() {
  Game game;
  game.Form_Load();
  return game;
}

void Game::Form_Load() {
  Player = 1;
  SelectedCell = kNoCell;
  TargetCell = kNoCell;
}

// A click on one of the current player's pawns picks it and marks where it can land; a click on a
// marked cell while a pawn is picked makes the move and passes the turn; every other click is
// ignored and changes nothing.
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

int Game::Distance() const {
  return CellDistance(SelectedCell, TargetCell);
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

void Game::NextTurn() {
  // Hand the turn on until a player has a pawn that can move. Each pass through the loop is one
  // hand-over to the next player: players with no pawn are skipped, players whose pawns are all
  // boxed in are passed over. After a full round with nobody marked the game is over, and the
  // turn rests with the player it started from, with nothing marked.
  for (int advances = 1;; ++advances) {
    AdvancePlayer();
    if (CountPawns() > 0 && MarkMovablePawns() > 0) return;
    if (advances >= kAdvancesPerRound) return;
  }
}

void Game::AdvancePlayer() {
  Player = static_cast<std::int16_t>(Player + 1);
  if (Player > 4) Player = 1;
  if (const auto colour = PlayerColour(Player))
    SetVisible(HoldersOf(*colour).previous_indicator, true);
}

int Game::CountPawns() const {
  int count = 0;
  for (const Cell& cell : board_)
    count += cell.Tag.Value() == Player ? 1 : 0;
  return count;
}

void Game::GetKeYi() {
  if (MarkMovablePawns() == 0) NextTurn();
}

int Game::MarkMovablePawns() {
  int count = 0;
  const auto colour = PlayerColour(Player);
  for (CellIndex index = 0; index < kCellCount; ++index) {
    Cell& cell = Board(index);
    if (cell.Tag.Value() == Player && CanMove(index)) {
      ++count;
      if (colour) cell.Picture = HolderOf(HoldersOf(*colour).marker).Picture;
    }
  }
  return count;
}

bool Game::CanMove(CellIndex index) const {
  int empty = 0;
  VisitBlock(index, 2, [&](CellIndex cell) { empty += IsEmpty(cell) ? 1 : 0; });
  return empty > 0;
}

// Each tick shows or hides the current player's pawn picture in the side panel. Ticks touch
// nothing else, so they never affect the game.
void Game::Timer1_Timer() {
  if (const auto colour = PlayerColour(Player)) {
    const HolderName indicator = HoldersOf(*colour).pawn;
    SetVisible(indicator, !HolderOf(indicator).Visible);
  }
}

void Game::SetVisible(HolderName name, bool visible) {
  if (FactsOf(name).pawn_holder) holders_[static_cast<std::size_t>(name)].Visible = visible;
}

std::optional<Colour> Game::PlayerColour(int player) const {
  // The pawn holders' codes are read afresh each time, in turn order.
  for (Colour colour : kColours) {
    if (player == HolderOf(HoldersOf(colour).pawn).Tag.Value()) return colour;
  }
  return std::nullopt;
}

void Game::ClaimCell(CellIndex index) {
  Cell& cell = Board(index);
  cell.Tag = TagText::Of(Player);
  if (const auto colour = PlayerColour(Player)) {
    cell.Picture = HolderOf(HoldersOf(*colour).pawn).Picture;
  }
}

bool AnyoneCanMove(const Game& game) {
  for (CellIndex i = 0; i < kCellCount; ++i) {
    const int owner = game.Board(i).Tag.Value();
    if (owner >= 1 && owner <= 4 && game.CanMove(i)) return true;
  }
  return false;
}

}  // namespace plimo
