// SPDX-License-Identifier: MIT
// The rules object of the game: the 49 board cells, the eleven picture holders that serve as the
// palette and the colour-to-player mapping (palette.h), and the three turn values. It is a plain
// copyable value with no allocation and no window behind it, so a copy is a whole game; the window
// owns one and drives it through Board_Click and Timer1_Timer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "palette.h"
#include "tag_text.h"

namespace plimo {

// A board cell index 0..48, row by row from the top left; -1 means no cell.
using CellIndex = std::int16_t;
inline constexpr CellIndex kNoCell = -1;
inline constexpr int kColumns = 7;
inline constexpr int kRows = 7;
inline constexpr int kCellCount = kColumns * kRows;

constexpr int ColumnOf(int index) {
  return index % kColumns;
}
constexpr int RowOf(int index) {
  return index / kColumns;
}
constexpr bool IsCellIndex(int index) {
  return index >= 0 && index < kCellCount;
}
// How far apart two cells are in king moves: the larger of the columns and the rows between them,
// 1 for the eight cells around a cell and 2 for the sixteen of the next ring.
constexpr int CellDistance(int from, int to) {
  const int across =
      ColumnOf(from) > ColumnOf(to) ? ColumnOf(from) - ColumnOf(to) : ColumnOf(to) - ColumnOf(from);
  const int down = RowOf(from) > RowOf(to) ? RowOf(from) - RowOf(to) : RowOf(to) - RowOf(from);
  return across >= down ? across : down;
}

struct Cell {
  TagText Tag;
  plimo::Picture Picture = Picture::Spot;
  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// A picture holder. Its tag and picture never change; only the four pawn holders' visibility does.
struct Holder {
  TagText Tag;
  plimo::Picture Picture = Picture::Spot;
  bool Visible = false;
  friend constexpr bool operator==(const Holder&, const Holder&) = default;
};

class Game {
 public:
  // A board in the starting position with the holders set up, before Form_Load.
  Game();
  // A new game ready to play: the starting position with Form_Load done.
  static Game NewGame();

  friend bool operator==(const Game&, const Game&) = default;

  void Form_Load();

  // The players' input, and everything a click sets going.
  void Board_Click(int index);
  int Distance() const;
  void PawnClone();
  void PawnJump();
  void Capture();
  void RemoveKeYi();
  void NextTurn();
  int CountPawns() const;
  void GetKeYi();
  bool CanMove(CellIndex index) const;

  // The blinking turn indicator.
  void Timer1_Timer();

  // The cells and holders, and the helpers every rule shares.
  Cell& Board(CellIndex index) { return board_[static_cast<std::size_t>(index)]; }
  const Cell& Board(CellIndex index) const { return board_[static_cast<std::size_t>(index)]; }
  const Holder& HolderOf(HolderName name) const { return holders_[static_cast<std::size_t>(name)]; }
  // Only the four pawn holders' visibility may change; other holders are left as they are.
  void SetVisible(HolderName name, bool visible);
  std::optional<Colour> PlayerColour(int player) const;
  void ClaimCell(CellIndex index);
  bool IsEmpty(CellIndex index) const { return Board(index).Tag == HolderOf(HolderName::Spot).Tag; }

  // Calls visit(cell) for each cell of the (2r+1)-square around `index`, clipped to the board,
  // column by column from the left and, within a column, from the top.
  template <typename Visit>
  static void VisitBlock(CellIndex index, int radius, Visit&& visit) {
    const int column = ColumnOf(index);
    const int row = RowOf(index);
    for (int x = column - radius; x <= column + radius; ++x) {
      for (int y = row - radius; y <= row + radius; ++y) {
        if (x > -1 && x < kColumns && y > -1 && y < kRows) {
          visit(static_cast<CellIndex>(x + kColumns * y));
        }
      }
    }
  }

  // The turn values. They are plain fields so that tests can set up any position; the invariant
  // check says whether a position is one that play can reach.
  std::int16_t Player = 1;
  CellIndex SelectedCell = kNoCell;
  CellIndex TargetCell = kNoCell;

 private:
  // Moves Player on by one and shows the indicator of the colour whose turn just ended.
  void AdvancePlayer();
  // Marks Player's movable pawns and returns how many were marked.
  int MarkMovablePawns();

  std::array<Cell, kCellCount> board_{};
  std::array<Holder, kPictureCount> holders_{};
};

// Whether any player's pawn has an empty cell within reach: once not, the game is over.
bool AnyoneCanMove(const Game& game);

}  // namespace plimo
