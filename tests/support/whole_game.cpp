// SPDX-License-Identifier: MIT
// The whole-game helpers: questions asked of a position, and the random-click picker.
#include "whole_game.h"

#include <vector>

namespace plimo::test_support {

int FilledCells(const Game& game) {
  int filled = 0;
  for (CellIndex i = 0; i < kCellCount; ++i)
    filled += game.IsEmpty(i) ? 0 : 1;
  return filled;
}

int RandomClick(const Game& game, std::mt19937& random) {
  std::vector<int> own;
  std::vector<int> landing;
  for (CellIndex i = 0; i < kCellCount; ++i) {
    if (game.At(i) == OwnerOf(game.ToMove())) own.push_back(i);
    if (game.LandingDistance(i) > 0) landing.push_back(i);
  }
  const int roll = static_cast<int>(random() % 10);
  // `from` must not be empty, or the remainder would divide by zero; both calls check first.
  const auto pick = [&](const std::vector<int>& from) { return from[random() % from.size()]; };
  // With no landing cell, rolls 0 to 3 fall through to the next test, so own pawns then get eight
  // clicks in ten.
  if (roll < 4 && !landing.empty()) return pick(landing);
  if (roll < 8 && !own.empty()) return pick(own);
  // Cast before subtracting to stay in signed arithmetic: a remainder of 2 gives -3.
  return static_cast<int>(random() % 60) - 5;
}

}  // namespace plimo::test_support
