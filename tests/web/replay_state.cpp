// SPDX-License-Identifier: MIT
// Replays each input file named on the command line as the click fuzzer reads it (fuzz_input.h) on
// a new game, and prints the state it ends in: the player to move and the picked pawn, the turn
// panel's squares shown, and the board's pictures and owners. Built natively and for WebAssembly,
// so the two builds of the rules and the front end can be shown to end every input alike.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "boards.h"
#include "front_end.h"
#include "fuzz_input.h"
#include "shown.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: replay_state INPUT...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "replay_state: cannot open %s\n", argv[i]);
      return 1;
    }
    const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(file),
                                         std::istreambuf_iterator<char>()};
    const std::vector<plimo::test_support::FuzzStep> steps = plimo::test_support::FuzzSteps(data);
    plimo::FrontEnd front;
    for (const plimo::test_support::FuzzStep& step : steps)
      plimo::test_support::Play(front, step);
    const plimo::Game& game = front.game();
    std::printf("%zu steps: to move %d, picked %d, shown:", steps.size(),
                static_cast<int>(game.ToMove()), game.Picked());
    for (const plimo::Player player : plimo::kPlayers) {
      if (const auto picture = front.LookOf(plimo::geometry::PanelSquare(player)).picture) {
        const std::string_view name = plimo::FactsOf(*picture).name;
        std::printf(" %.*s", static_cast<int>(name.size()), name.data());
      }
    }
    std::printf("\n%s%s", plimo::test_support::Pictures(front).c_str(),
                plimo::test_support::Owners(game).c_str());
  }
  return 0;
}
