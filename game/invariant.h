// SPDX-License-Identifier: MIT
// The consistency check of a game in play, for tests and fuzzing to call after every step: it
// names the first thing about a position that no sequence of clicks can produce.
#pragma once

#include <string>

#include "game.h"

namespace plimo {

// Returns an empty string when the game is consistent, otherwise what is wrong with it.
std::string CheckInvariant(const Game& game);

}  // namespace plimo
