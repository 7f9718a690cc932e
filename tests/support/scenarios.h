// SPDX-License-Identifier: MIT
// The moves that several layers of tests play, each named once: a position, the player to move,
// the pawn picked and the cell it lands on. The rules tests check what a move does to the owners
// and the turn, the front end's tests what it then shows and what a screen reader hears of it, so
// that one position means the same thing everywhere it is checked.
#pragma once

#include <string_view>

#include "boards.h"
#include "game.h"

namespace plimo::test_support {

// One move: from `owners` with `player` to move, the pawn at `pawn` picked and moved to `landing`.
struct Move {
  std::string_view what;
  Drawing owners;
  Player player;
  CellIndex pawn;
  CellIndex landing;

  // The game before the move, nothing picked.
  Game Before() const { return GameFrom(owners, player); }
};

// Green's first move of a new game: the corner pawn cloned one step, diagonally.
inline constexpr Move kGreenClonesFirst{"green clones from 0 to 8 at the start", kStart,
                                        Player::Green, 0, 8};
// Green moves while blue has no pawn: the turn goes past blue to purple.
inline constexpr Move kBlueWithoutPawnsIsSkipped{"blue without pawns is skipped", kBlueGone,
                                                 Player::Green, 0, 1};
// Blue clones along the top edge; purple, walled in by red, cannot move and is passed over.
inline constexpr Move kBoxedInPurpleIsPassedOver{"boxed-in purple is passed over", kPurpleBoxedIn,
                                                 Player::Blue, 0, 1};
// Blue fills the last empty cell, taking two of green's: nobody can move any more.
inline constexpr Move kBlueFillsTheLastCell{"blue fills the last empty cell", kLastEmptyCell,
                                            Player::Blue, 47, 48};
// Green clones along the top row onto that cell and takes both blue pawns beside it.
inline constexpr Move kGreenTakesTwoBlues{"green takes two blue pawns", kTwoBluesBesideALanding,
                                          Player::Green, 4, 5};

// Picks the move's pawn, then clicks its landing cell: on a game it returns what the rules say
// of the move, on a front end the outcome it tells.
template <typename Board>
auto Play(Board& board, const Move& move) {
  board.Click(move.pawn);
  return board.Click(move.landing);
}

}  // namespace plimo::test_support
