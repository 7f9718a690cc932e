// SPDX-License-Identifier: MIT
// The front end's board drawn as text, one letter a picture (boards.h says which), and the check of
// what the front end shows against the game it shows, for the front end tests, the fuzzer and the
// seed replay to call after every step.
#pragma once

#include <string>

#include "boards.h"
#include "front_end.h"
#include "looks.h"

namespace plimo::test_support {

inline char PictureChar(Picture picture) {
  return "gbprGBPR*.o"[static_cast<int>(picture)];
}

// The board's pictures as the front end shows them, one line per row.
inline std::string Pictures(const FrontEnd& front) {
  std::string out;
  for (CellIndex i = 0; i < kCellCount; ++i) {
    const std::optional<Picture> picture = front.LookOf(i).picture;
    out += picture ? PictureChar(*picture) : ' ';
    if (ColumnOf(i) == kColumns - 1) out += '\n';
  }
  return out;
}

// Returns what is wrong with what the front end shows, empty when nothing is: each cell shows its
// owner's picture; landing marks lie exactly on the empty cells the picked pawn can reach; rings
// mark only the player to move's pawns that can move, never beside a picked pawn, and then all of
// them; every waiting player's turn-panel square shows its pawn, the turn mark lies on the player
// to move's square alone and only where less motion is asked for; and once nobody can move the
// panel rests, all four shown and unmarked.
inline std::string CheckLooks(const FrontEnd& front) {
  const Game& game = front.game();
  int rings = 0;
  int movable = 0;
  for (CellIndex i = 0; i < kCellCount; ++i) {
    const std::optional<Picture> picture = front.LookOf(i).picture;
    const std::string at = "cell " + std::to_string(i) + ": ";
    if (!picture) return at + "shows nothing";
    const PictureFacts& facts = FactsOf(*picture);
    const Owner owner = game.At(i);
    const bool fits = facts.player                ? OwnerOf(*facts.player) == owner
                      : *picture == Picture::Hole ? owner == Owner::Hole
                                                  : owner == Owner::Empty;
    if (!fits) return at + std::string(facts.name) + " does not show owner " + OwnerChar(owner);
    if (owner == Owner::Empty && (*picture == Picture::Landing) != (game.LandingDistance(i) > 0))
      return at + (game.LandingDistance(i) > 0 ? "empty cell in reach is not marked"
                                               : "stray landing mark");
    movable += game.IsMovable(i) ? 1 : 0;
    if (facts.movable) {
      ++rings;
      if (!game.IsMovable(i)) return at + "ringed pawn is not a movable pawn of the player to move";
    }
  }
  if (rings > 0 && game.Picked() != kNoCell) return "rings beside a picked pawn";
  if (rings > 0 && rings != movable) return "some movable pawns are not ringed";
  for (const Player player : kPlayers) {
    const Look look = front.LookOf(geometry::PanelSquare(player));
    const bool to_move = player == game.ToMove() && game.AnyoneCanMove();
    if (!to_move && !look.picture)
      return game.AnyoneCanMove() ? "the turn panel hides a waiting player"
                                  : "the turn panel hides a player after the end";
    if (look.picture && look.picture != PawnPicture(player, false))
      return "the turn panel shows another picture for " +
             std::string(1, OwnerChar(OwnerOf(player)));
    if (look.cursor) return "the cursor is on the turn panel";
    if (look.turn_mark != (to_move && front.ReducedMotion()))
      return look.turn_mark ? "a stray turn mark" : "the player to move's square is not marked";
  }
  return {};
}

}  // namespace plimo::test_support
