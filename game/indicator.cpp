// SPDX-License-Identifier: MIT
// The blinking turn indicator: each timer tick shows or hides the current player's pawn picture in
// the side panel. Ticks touch nothing else, so they never affect the game.
#include "board.h"

namespace plimo {

void Game::Timer1_Timer() {
  if (const auto colour = PlayerColour(Player)) {
    const HolderName indicator = HoldersOf(*colour).pawn;
    SetVisible(indicator, !HolderOf(indicator).Visible);
  }
}

}  // namespace plimo
