// SPDX-License-Identifier: MIT
// The rules object of the game: the 49 board cells, the eleven picture holders that serve as the
// palette and the colour-to-player mapping, and the three turn values. It is a plain copyable
// value with no allocation and no window behind it, so a copy is a whole game; the window owns one
// and drives it through Board_Click and Timer1_Timer. Member functions are implemented across
// board.cpp (set-up and shared helpers), moves.cpp, turns.cpp, click.cpp and indicator.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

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

// The eleven shared pictures. Each holder owns the picture of its own name; a cell refers to one
// of them, so pictures compare by identity.
enum class Picture : std::uint8_t {
  PawnGreen,
  PawnBlue,
  PawnPurple,
  PawnRed,
  KeYiGreen,
  KeYiBlue,
  KeYiPurple,
  KeYiRed,
  KeYiMove,
  Spot,
  Hole,
};
inline constexpr int kPictureCount = 11;

// The holders are named after the picture each one owns.
using HolderName = Picture;

enum class Colour : std::uint8_t { Green, Blue, Purple, Red };
inline constexpr std::array<Colour, 4> kColours = {Colour::Green, Colour::Blue, Colour::Purple,
                                                   Colour::Red};

// Per colour: its pawn holder, its movable-pawn marker holder, and the indicator of the colour
// before it in the turn order, which is shown again when this colour's turn begins.
struct ColourHolders {
  HolderName pawn;
  HolderName marker;
  HolderName previous_indicator;
};
constexpr ColourHolders HoldersOf(Colour colour) {
  switch (colour) {
    case Colour::Green:
      return {HolderName::PawnGreen, HolderName::KeYiGreen, HolderName::PawnRed};
    case Colour::Blue:
      return {HolderName::PawnBlue, HolderName::KeYiBlue, HolderName::PawnGreen};
    case Colour::Purple:
      return {HolderName::PawnPurple, HolderName::KeYiPurple, HolderName::PawnBlue};
    case Colour::Red:
      return {HolderName::PawnRed, HolderName::KeYiRed, HolderName::PawnPurple};
  }
  return {HolderName::PawnGreen, HolderName::KeYiGreen, HolderName::PawnRed};
}

// The short decimal text a cell or holder keeps as its owner code: "0" empty, "1" green, "2" blue,
// "3" purple, "4" red, "5" hole, or "" for a holder whose code is never read. Held inline so that
// copying and comparing codes never allocates.
class TagText {
 public:
  constexpr TagText() = default;
  constexpr TagText(std::string_view text) {  // NOLINT: implicit from literals reads naturally
    for (std::size_t i = 0; i < text.size() && i < kCapacity; ++i)
      chars_[length_++] = text[i];
  }
  // The decimal text of a number, as a 16-bit value prints ("-32768" is the longest).
  static constexpr TagText Of(int number) {
    TagText tag;
    std::array<char, kCapacity> digits{};
    int count = 0;
    const bool negative = number < 0;
    long magnitude = negative ? -static_cast<long>(number) : number;
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude > 0 && count < static_cast<int>(kCapacity) - 1);
    if (negative) tag.chars_[tag.length_++] = '-';
    while (count > 0)
      tag.chars_[tag.length_++] = digits[--count];
    return tag;
  }
  constexpr std::string_view Text() const { return {chars_.data(), length_}; }
  // The numeric value the text reads as: an optional minus sign and the leading digits; a text
  // that starts with no digit reads as 0.
  constexpr int Value() const {
    std::size_t i = 0;
    const bool negative = length_ > 0 && chars_[0] == '-';
    if (negative) i = 1;
    int value = 0;
    for (; i < length_ && chars_[i] >= '0' && chars_[i] <= '9' && value < 100000; ++i) {
      value = value * 10 + (chars_[i] - '0');
    }
    return negative ? -value : value;
  }
  friend constexpr bool operator==(const TagText& a, const TagText& b) {
    return a.Text() == b.Text();
  }

 private:
  static constexpr std::size_t kCapacity = 7;
  std::array<char, kCapacity> chars_{};
  std::size_t length_ = 0;
};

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

  // --- Set-up and shared helpers (board.cpp) ---
  void Form_Load();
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

  // --- A single move (moves.cpp) ---
  int Distance() const;
  bool CanMove(CellIndex index) const;
  void PawnClone();
  void PawnJump();
  void Capture();
  void RemoveKeYi();

  // --- Passing the turn (turns.cpp) ---
  int CountPawns() const;
  void NextTurn();
  void GetKeYi();

  // --- The players' input (click.cpp) ---
  void Board_Click(int index);

  // --- The blinking turn indicator (indicator.cpp) ---
  void Timer1_Timer();

  // The turn values. They are plain fields so that tests can set up any position; the invariant
  // check says whether a position is one that play can reach.
  std::int16_t Player = 1;
  CellIndex SelectedCell = kNoCell;
  CellIndex TargetCell = kNoCell;

 private:
  // Marks Player's movable pawns and returns how many were marked.
  int MarkMovablePawns();
  // Moves Player on by one and shows the indicator of the colour whose turn just ended.
  void AdvancePlayer();

  std::array<Cell, kCellCount> board_{};
  std::array<Holder, kPictureCount> holders_{};
};

}  // namespace plimo
