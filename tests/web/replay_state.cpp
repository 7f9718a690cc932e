// SPDX-License-Identifier: MIT
// Replays each input file named on the command line as the click fuzzer reads it (fuzz_input.h) on
// a new game, and prints the state it ends in: the turn values, the holders' visibility, and the
// board's pictures and codes. Built natively and for WebAssembly, so the two builds of the rules
// can be shown to end every input alike.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "boards.h"
#include "fuzz_input.h"
#include "game.h"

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
    plimo::Game game = plimo::Game::NewGame();
    for (const plimo::test_support::FuzzStep& step : steps)
      plimo::test_support::Play(game, step);
    std::printf("%zu steps: Player %d, SelectedCell %d, TargetCell %d, shown:", steps.size(),
                game.Player, game.SelectedCell, game.TargetCell);
    for (const plimo::PictureFacts& facts : plimo::kPictureFacts) {
      if (game.HolderOf(facts.picture).Visible)
        std::printf(" %.*s", static_cast<int>(facts.name.size()), facts.name.data());
    }
    std::printf("\n%s%s", plimo::test_support::Pictures(game).c_str(),
                plimo::test_support::Codes(game).c_str());
  }
  return 0;
}
