// SPDX-License-Identifier: MIT
// The words a screen reader should hear of a game played by the given acts, from the front end the
// window and the page share, so that the screen-reader tests compare what they hear with the
// program's own words instead of writing them again, in English or in a language built in:
//   spoken_words [--language LL] ACT...
// An act is a key by the name a browser gives it (keys.h: ArrowLeft, Enter, " "...), pressed in the
// window, or a cell's index, for a press of that cell by an assistive tool. Printed, one
// tab-separated line each: "board" and the board's name; "greeting" and what is said once at the
// start; then at the start and
// after every act "turn" and whose turn it is, and "names" and the 49 cell names; before those of
// each act, "act", the act, the name of the cell that then has the cursor and the message the act
// gives (empty for a move of the cursor or an act that changed nothing).
#include <charconv>
#include <iostream>
#include <optional>
#include <string_view>

#include "built_in_catalogues.h"
#include "front_end.h"
#include "spoken.h"
#include "words.h"

namespace plimo {
namespace {

// What the act does to the front end, or nothing when it names no key or cell.
std::optional<Outcome> Act(FrontEnd& front, std::string_view act) {
  if (const std::optional<Key> key = BoardKey(act, {}, TabKey::WalksCells))
    return front.Press(*key);
  int cell = -1;
  const auto [end, error] = std::from_chars(act.data(), act.data() + act.size(), cell);
  if (error != std::errc() || end != act.data() + act.size() || !IsCellIndex(cell))
    return std::nullopt;
  return front.Click(static_cast<CellIndex>(cell));
}

void PrintBoard(const FrontEnd& front) {
  test_support::PrintTurn(std::cout, front);
  test_support::PrintNames(std::cout, front, "names");
}

}  // namespace
}  // namespace plimo

int main(int argc, char* argv[]) {
  int first_act = 1;
  if (argc > 2 && std::string_view(argv[1]) == "--language") {
    const plimo::words::Catalogue* catalogue = plimo::words::BuiltInCatalogue(argv[2]);
    if (!catalogue && std::string_view(argv[2]) != "en") {
      std::cerr << "spoken_words: no language " << argv[2] << " is built in\n";
      return 2;
    }
    plimo::words::UseCatalogue(catalogue);
    first_act = 3;
  }
  plimo::FrontEnd front;
  std::cout << "board\t" << plimo::words::BoardName() << '\n';
  std::cout << "greeting\t" << front.Greet().message << '\n';
  plimo::PrintBoard(front);
  for (int arg = first_act; arg < argc; ++arg) {
    const std::optional<plimo::Outcome> outcome = plimo::Act(front, argv[arg]);
    if (!outcome) {
      std::cerr << "spoken_words: " << argv[arg] << " is no key or cell\n"
                << "usage: spoken_words [--language LL] [KEY|CELL]...\n";
      return 2;
    }
    plimo::test_support::PrintAct(std::cout, "act", argv[arg], front, *outcome);
    plimo::PrintBoard(front);
  }
  return std::cout.flush() ? 0 : 1;
}
