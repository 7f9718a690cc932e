// SPDX-License-Identifier: MIT
// Setting up a game: the holders with the codes and pictures of the palette, the starting position,
// and the two helpers every rule shares: finding a player's colour from the pawn holders' codes and
// handing a cell to the current player.
#include "board.h"

namespace plimo {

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

}  // namespace plimo
