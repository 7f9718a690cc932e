// SPDX-License-Identifier: MIT
// Small fixtures for the rules and front end tests: build a position from a 7-row drawing and draw
// a position back as text, so a test states a whole board at a glance and a failure shows the
// board; and the positions several tests play from.
//
// Owners drawing: '.' empty, '1'..'4' a pawn of the first to the fourth player in turn order
// (green, blue, purple, red), 'o' the hole.
// Pictures drawing (what the front end shows): '.' empty, '*' landing mark, 'g' 'b' 'p' 'r' plain
// pawns, 'G' 'B' 'P' 'R' pawns ringed as movable, 'o' the hole.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "game.h"

namespace plimo::test_support {

using Drawing = std::array<std::string_view, kRows>;

// The owners of the starting position: one pawn in each corner, the hole in the middle.
inline constexpr Drawing kStart = {"1.....2", ".......", ".......", "...o...",
                                   ".......", ".......", "4.....3"};
// Purple's two pawns on the right edge are walled in by red: no empty cell within two steps.
inline constexpr Drawing kPurpleBoxedIn = {"2......", ".......", "....444", "....444",
                                           "....443", "....443", "1...444"};
// One empty cell left, next to blue's pawns.
inline constexpr Drawing kLastEmptyCell = {"1123444", "2223444", "3333444", "444o444",
                                           "4444444", "1111111", "222222."};
// Blue has no pawn at all; purple and red each have one.
inline constexpr Drawing kBlueGone = {"1......", ".......", ".......", "...o...",
                                      ".......", ".......", "4.....3"};
// Two green pawns in the top row beside an empty cell that two blue pawns stand beside too; purple
// has none.
inline constexpr Drawing kTwoBluesBesideALanding = {"1..11.2", "......2", ".......", "...o...",
                                                    ".......", ".......", "4......"};
// Green's two pawns, in the corner and at row 3, column 4, whose reaches overlap.
inline constexpr Drawing kTwoGreensApart = {"1......", ".......", "...1...", "...o...",
                                            ".......", ".......", "......."};

inline Owner OwnerFromChar(char c) {
  switch (c) {
    case '1':
      return Owner::Green;
    case '2':
      return Owner::Blue;
    case '3':
      return Owner::Purple;
    case '4':
      return Owner::Red;
    case 'o':
      return Owner::Hole;
    default:
      return Owner::Empty;
  }
}

inline char OwnerChar(Owner owner) {
  return ".1234o"[static_cast<int>(owner)];
}

// A game with the given owners and `player` to move, nothing picked.
inline Game GameFrom(const Drawing& rows, Player player = Player::Green) {
  Game game;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      game.SetOwner(
          static_cast<CellIndex>(column + kColumns * row),
          OwnerFromChar(rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]));
    }
  }
  game.SetToMove(player);
  return game;
}

// The board's owners, one line per row.
inline std::string Owners(const Game& game) {
  std::string out;
  for (CellIndex i = 0; i < kCellCount; ++i) {
    out += OwnerChar(game.At(i));
    if (ColumnOf(i) == kColumns - 1) out += '\n';
  }
  return out;
}

// Joins drawing rows into the form Owners and Pictures return.
inline std::string Lines(const Drawing& rows) {
  std::string out;
  for (std::string_view row : rows)
    (out += row) += '\n';
  return out;
}

}  // namespace plimo::test_support

namespace plimo {
// Failures name owners and players by name rather than byte value.
inline void PrintTo(Owner owner, std::ostream* out) {
  *out << '\'' << test_support::OwnerChar(owner) << '\'';
}
inline void PrintTo(Player player, std::ostream* out) {
  static constexpr const char* kNames[] = {"green", "blue", "purple", "red"};
  *out << kNames[static_cast<int>(player)];
}
}  // namespace plimo
