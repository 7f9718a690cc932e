// SPDX-License-Identifier: MIT
// Composes the spoken words. A cell's content is its picture's spoken text from the palette table;
// the messages are read off the two games alone (codes, markers, the turn), never off the screen.
#include "words.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace plimo::words {
namespace {

// In the order of the colours.
constexpr std::array<std::string_view, kColours.size()> kColourNames = {"green", "blue", "purple",
                                                                        "red"};
constexpr std::array<std::string_view, kColours.size()> kTurns = {"Green to play", "Blue to play",
                                                                  "Purple to play", "Red to play"};
constexpr std::string_view kGameOver = "Nobody can move: the game is over";

// The pieces one after the other. (Written out rather than with operator+, whose inlined copies
// some compilers warn of wrongly at high optimisation.)
template <typename... Pieces>
std::string Join(const Pieces&... pieces) {
  std::string out;
  (out.append(std::string_view(pieces)), ...);
  return out;
}

std::string Capitalised(std::string_view text) {
  std::string out(text);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
    out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

std::string_view ColourName(Colour colour) {
  return kColourNames[static_cast<std::size_t>(colour)];
}

// "1 cell", "3 cells", "no cell".
std::string Cells(int count) {
  if (count == 0) return "no cell";
  return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items, std::string_view separator = ", ") {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? " and " : std::string(separator);
    out += items[i];
  }
  return out;
}

// The colour that owns a code, if a player does.
std::optional<Colour> OwnerColour(const Game& game, const TagText& tag) {
  const int owner = tag.Value();
  return owner >= 1 && owner <= 4 ? game.PlayerColour(owner) : std::nullopt;
}

int PawnCount(const Game& game, Colour colour) {
  int count = 0;
  for (CellIndex cell = 0; cell < kCellCount; ++cell)
    count += OwnerColour(game, game.Board(cell).Tag) == colour ? 1 : 0;
  return count;
}

std::string Selected(const Game& game) {
  int clones = 0;
  int jumps = 0;
  Game::VisitBlock(game.SelectedCell, 2, [&](CellIndex cell) {
    if (game.Board(cell).Picture != game.HolderOf(HolderName::KeYiMove).Picture) return;
    (CellDistance(game.SelectedCell, cell) == 1 ? clones : jumps) += 1;
  });
  return Join("Selected: clone to ", Cells(clones), ", jump to ", Cells(jumps), ".");
}

std::string Moved(const Game& before, const Game& after, CellIndex landing) {
  const std::optional<Colour> mover = before.PlayerColour(before.Player);
  const CellIndex from = before.SelectedCell;
  std::string said = Capitalised(mover ? ColourName(*mover) : "the player");
  said += CellDistance(from, landing) == 1 ? " cloned " : " jumped ";
  said += Join("from ", Place(from), " to ", Place(landing), ".");

  // The cells around the landing cell that changed hands, by whom they were taken from: the
  // players in turn order, then the hole.
  std::array<std::vector<std::string>, kColours.size()> taken;
  std::vector<std::string> hole;
  Game::VisitBlock(landing, 1, [&](CellIndex cell) {
    const TagText& was = before.Board(cell).Tag;
    if (cell == landing || was == after.Board(cell).Tag) return;
    if (was == before.HolderOf(HolderName::Hole).Tag) {
      hole.push_back(Place(cell));
    } else if (const std::optional<Colour> owner = OwnerColour(before, was)) {
      taken[static_cast<std::size_t>(*owner)].push_back(Place(cell));
    }
  });
  for (Colour colour : kColours) {
    const std::vector<std::string>& cells = taken[static_cast<std::size_t>(colour)];
    if (!cells.empty())
      said += Join(" Took from ", ColourName(colour), ": ", Listed(cells, "; "), ".");
  }
  if (!hole.empty()) said += Join(" Took the hole at ", Listed(hole, "; "), ".");
  for (Colour colour : kColours) {
    if (!taken[static_cast<std::size_t>(colour)].empty() && PawnCount(after, colour) == 0)
      said += Join(" ", Capitalised(ColourName(colour)), " has no pawn left.");
  }

  if (!AnyoneCanMove(after)) {
    said += Join(" ", kGameOver, ".");
    std::vector<std::string> pawns;
    for (Colour colour : kColours) {
      if (const int count = PawnCount(after, colour); count > 0)
        pawns.push_back(Join(ColourName(colour), " ", std::to_string(count)));
    }
    if (!pawns.empty()) said += Join(" Pawns: ", Listed(pawns), ".");
    return said;
  }
  // Players passed over on the way to the next one: those who still have pawns but none that
  // can move (a player with no pawn left is out, and was told so when the last one was taken).
  std::vector<std::string> blocked;
  for (int step = 1; step < 4; ++step) {
    const int player = (before.Player - 1 + step) % 4 + 1;
    if (player == after.Player) break;
    const std::optional<Colour> colour = after.PlayerColour(player);
    if (colour && PawnCount(after, *colour) > 0)
      blocked.push_back(std::string(ColourName(*colour)));
  }
  if (!blocked.empty()) said += Join(" ", Capitalised(Listed(blocked)), " cannot move.");
  said += Join(" ", TurnText(after), ".");
  return said;
}

}  // namespace

std::string Place(CellIndex cell) {
  return Join("row ", std::to_string(RowOf(cell) + 1), ", column ",
              std::to_string(ColumnOf(cell) + 1));
}

std::string_view CellContent(const Game& game, CellIndex cell) {
  const Picture picture = game.Board(cell).Picture;
  if (picture == game.HolderOf(HolderName::KeYiMove).Picture && IsCellIndex(game.SelectedCell)) {
    const int distance = CellDistance(game.SelectedCell, cell);
    if (distance == 1) return "clone here";
    if (distance == 2) return "jump here";
  }
  return FactsOf(picture).spoken;
}

std::string CellName(const Game& game, CellIndex cell) {
  return Join(Place(cell), ": ", CellContent(game, cell));
}

std::string_view TurnText(const Game& game) {
  if (!AnyoneCanMove(game)) return kGameOver;
  const std::optional<Colour> colour = game.PlayerColour(game.Player);
  return colour ? kTurns[static_cast<std::size_t>(*colour)] : std::string_view();
}

std::string AfterClick(const Game& before, const Game& after, CellIndex cell) {
  if (after == before) return {};
  if (IsCellIndex(after.SelectedCell)) return Selected(after);
  if (IsCellIndex(before.SelectedCell) && IsCellIndex(cell)) return Moved(before, after, cell);
  return {};
}

}  // namespace plimo::words
