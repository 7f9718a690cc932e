// SPDX-License-Identifier: MIT
// The rules of the game: who owns each of the 49 cells, whose turn it is and which pawn, if any,
// the player to move has picked; and the answers the front ends ask of a position (which pawns can
// move, where the picked pawn can land and how far, whether anyone can move) and of a click (what
// it did: a pawn picked, or a move with the cells it took and the players it passed over). It is
// a plain copyable value with no allocation and nothing of how the game is shown, so a copy is a
// whole game; the front end owns one and plays it through NewGame and Click.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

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

// The four players, named by their colour, in turn order.
enum class Player : std::uint8_t { Green, Blue, Purple, Red };
inline constexpr std::array<Player, 4> kPlayers = {Player::Green, Player::Blue, Player::Purple,
                                                   Player::Red};

// The player whose turn follows `player`'s, round from the last to the first.
constexpr Player NextPlayer(Player player) {
  return kPlayers[(static_cast<std::size_t>(player) + 1) % kPlayers.size()];
}

// Who holds a cell: nobody, one of the players' pawns, or the hole in the middle of the board,
// which a capture takes like any pawn.
enum class Owner : std::uint8_t { Empty, Green, Blue, Purple, Red, Hole };

constexpr Owner OwnerOf(Player player) {
  return static_cast<Owner>(static_cast<int>(player) + 1);
}
constexpr std::optional<Player> PlayerOf(Owner owner) {
  if (owner == Owner::Empty || owner == Owner::Hole) return std::nullopt;
  return static_cast<Player>(static_cast<int>(owner) - 1);
}

// A cell around the landing cell that a move took, and who held it before.
struct Taken {
  CellIndex cell = kNoCell;
  Owner from = Owner::Empty;
  friend constexpr bool operator==(const Taken&, const Taken&) = default;
};

// What a click did. Nothing: it changed nothing. Picked: the player to move picked the pawn at
// `from`. Moved: the pawn at `from` moved to `to`, one step (a clone) or two (a jump); `taken`
// lists the cells around `to` that changed hands, in the order VisitBlock visits them, and
// `passed_over` the players the turn went past because they have pawns but none that can move,
// in turn order.
struct ClickResult {
  enum class Kind : std::uint8_t { Nothing, Picked, Moved };
  Kind kind = Kind::Nothing;
  Player player = Player::Green;  // whose turn it was
  CellIndex from = kNoCell;
  CellIndex to = kNoCell;
  std::array<Taken, 8> taken{};
  int taken_count = 0;
  std::array<Player, 3> passed_over{};
  int passed_over_count = 0;
  friend constexpr bool operator==(const ClickResult&, const ClickResult&) = default;
};

class Game {
 public:
  // A new game: one pawn in each corner, clockwise from green at the top left, the hole in the
  // centre, green to play and nothing picked.
  Game();
  static Game NewGame() { return Game(); }

  friend bool operator==(const Game&, const Game&) = default;

  // A click on a board cell, or any other number, which changes nothing. A click on a pawn of the
  // player to move picks it; a click on an empty cell the picked pawn can reach moves it there
  // and hands the turn on; every other click changes nothing.
  ClickResult Click(int index);

  Owner At(CellIndex cell) const { return owners_[static_cast<std::size_t>(cell)]; }
  bool IsEmpty(CellIndex cell) const { return At(cell) == Owner::Empty; }
  Player ToMove() const { return to_move_; }
  // The pawn the player to move has picked, or kNoCell.
  CellIndex Picked() const { return picked_; }

  // Whether the pawn at `cell` has an empty cell within two steps.
  bool CanMove(CellIndex cell) const;
  // Whether `cell` holds a pawn of the player to move that can move.
  bool IsMovable(CellIndex cell) const { return At(cell) == OwnerOf(to_move_) && CanMove(cell); }
  // How far the picked pawn would go to land on `cell`: 1 (a clone), 2 (a jump), or 0 where it
  // cannot land, or nothing is picked.
  int LandingDistance(CellIndex cell) const;
  int PawnCount(Player player) const;
  // Whether any player's pawn can move: once not, the game is over.
  bool AnyoneCanMove() const;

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

  // Sets up any position, for tests and tools; CheckInvariant says whether play can reach it.
  void SetOwner(CellIndex cell, Owner owner) { owners_[static_cast<std::size_t>(cell)] = owner; }
  void SetToMove(Player player) { to_move_ = player; }
  void SetPicked(CellIndex cell) { picked_ = cell; }

 private:
  // Hands the turn on to the next player who has a pawn that can move, noting in `result` those
  // passed over; after a full round with nobody able to move the game is over, and the turn rests
  // with the player it started from.
  void PassTurn(ClickResult& result);
  bool HasMovablePawn(Player player) const;

  std::array<Owner, kCellCount> owners_{};
  Player to_move_ = Player::Green;
  CellIndex picked_ = kNoCell;
};

}  // namespace plimo
