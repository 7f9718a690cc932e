// SPDX-License-Identifier: MIT
// Small fixtures for the rules tests: build a position from a 7-row drawing and draw a position
// back as text, so a test states a whole board at a glance and a failure shows the board; and the
// positions several tests play from.
//
// Codes drawing: '.' empty, '1'..'4' a player's pawn, 'o' the hole.
// Pictures drawing: '.' empty, '*' landing marker, 'g' 'b' 'p' 'r' plain pawns, 'G' 'B' 'P' 'R'
// movable-pawn markers, 'o' the hole.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "game.h"

namespace plimo::test_support {

using Drawing = std::array<std::string_view, kRows>;

// The codes of the starting position: one pawn in each corner, the hole in the middle.
inline constexpr Drawing kStart = {"1.....2", ".......", ".......", "...o...",
                                   ".......", ".......", "4.....3"};
// Purple's two pawns on the right edge are walled in by red: no empty cell within two steps.
inline constexpr Drawing kPurpleBoxedIn = {"2......", ".......", "....444", "....444",
                                           "....443", "....443", "1...444"};
// One empty cell left, next to blue's pawns.
inline constexpr Drawing kLastEmptyCell = {"1123444", "2223444", "3333444", "444o444",
                                           "4444444", "1111111", "222222."};

// A game after Form_Load with the given codes, every cell showing the plain picture whose holder
// carries its code.
inline Game GameFrom(const Drawing& rows, int player = 1) {
  Game game = Game::NewGame();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::string_view c = rows[row].substr(static_cast<std::size_t>(column), 1);
      const std::string_view code = c == "o" ? "5" : c == "." ? "0" : c;
      const PictureFacts* plain = &FactsOf(Picture::Spot);
      for (const PictureFacts& facts : kPictureFacts) {
        if (!IsMarker(facts.picture) && facts.code == code) plain = &facts;
      }
      const Holder& h = game.HolderOf(plain->picture);
      game.Board(static_cast<CellIndex>(column + kColumns * row)) = {h.Tag, h.Picture};
    }
  }
  game.Player = static_cast<std::int16_t>(player);
  return game;
}

inline char PictureChar(Picture picture) {
  return FactsOf(picture).letter;
}

// The board's pictures, one line per row.
inline std::string Pictures(const Game& game) {
  std::string out;
  for (CellIndex i = 0; i < kCellCount; ++i) {
    out += PictureChar(game.Board(i).Picture);
    if (ColumnOf(i) == kColumns - 1) out += '\n';
  }
  return out;
}

// The board's codes, one line per row, the hole's "5" drawn as 'o' and "0" as '.'.
inline std::string Codes(const Game& game) {
  std::string out;
  for (CellIndex i = 0; i < kCellCount; ++i) {
    const std::string_view tag = game.Board(i).Tag.Text();
    out += tag == "0" ? std::string(".") : tag == "5" ? std::string("o") : std::string(tag);
    if (ColumnOf(i) == kColumns - 1) out += '\n';
  }
  return out;
}

// Joins drawing rows into the form Pictures and Codes return.
inline std::string Lines(const Drawing& rows) {
  std::string out;
  for (std::string_view row : rows)
    (out += row) += '\n';
  return out;
}

}  // namespace plimo::test_support

namespace plimo {
// Failures name a picture by its one-letter drawing instead of its byte value.
inline void PrintTo(Picture picture, std::ostream* out) {
  *out << '\'' << test_support::PictureChar(picture) << '\'';
}
}  // namespace plimo
