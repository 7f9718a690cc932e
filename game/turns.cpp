// SPDX-License-Identifier: MIT
// Passing the turn after a move: round green, blue, purple and red, skipping players with no pawn
// and passing over players whose pawns cannot move, showing again the indicator of each colour
// whose turn ends, and marking the new player's movable pawns.
#include "board.h"

namespace plimo {

namespace {
// Advancing this many times within one hand-over brings the turn back to the player it started
// from; if nobody could be marked by then, nobody can move and the game is over.
constexpr int kAdvancesPerRound = 4;
}  // namespace

int Game::CountPawns() const {
  int count = 0;
  for (const Cell& cell : board_)
    count += cell.Tag.Value() == Player ? 1 : 0;
  return count;
}

void Game::AdvancePlayer() {
  Player = static_cast<std::int16_t>(Player + 1);
  if (Player > 4) Player = 1;
  if (const auto colour = PlayerColour(Player))
    SetVisible(HoldersOf(*colour).previous_indicator, true);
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

void Game::GetKeYi() {
  if (MarkMovablePawns() == 0) NextTurn();
}

}  // namespace plimo
