// SPDX-License-Identifier: MIT
// Whole games of random play, shared by the random-play test, the fuzzer and the rules
// benchmark: the two questions asked of a position after each move, and the one picker of random
// clicks, so that the test checks the same kind of games the benchmark times.
#pragma once

#include <random>

#include "game.h"

namespace plimo::test_support {

// How many cells are not empty: a clone adds one, a jump none, and nothing takes one away.
int FilledCells(const Game& game);

// The next cell to click, drawn from `random`: four times in ten a landing cell (when any is
// marked), four times in ten a pawn of the player to move (when it has any), and otherwise any
// value from -5 to 54, on the board or off it, which the game mostly ignores. Landing clicks make
// the moves, own-pawn clicks pick and re-pick, and the rest check that stray clicks change nothing.
int RandomClick(const Game& game, std::mt19937& random);

}  // namespace plimo::test_support
