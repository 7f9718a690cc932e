// SPDX-License-Identifier: MIT
// The words a screen reader hears of the game, the same in the window and in the browser page:
// each board cell's name ("row 2, column 3: green pawn, can move"), whose turn it is, and one
// short message after each act, composed from what the rules say the click did, so that a player
// who cannot see the board hears what it did to everyone; the most important first. Every text
// is a whole template in English, looked up in the player's language through a Catalogue that the
// window backs with gettext and the page with tables made from the same catalogues.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "game.h"
#include "looks.h"

namespace plimo::words {

// Where the words come from in the player's language: a gettext message catalogue. A message is
// found by its English text, preceded by its context and gettext's EOT byte (0x04) where it has
// one, and with its English plural form where it has one.
class Catalogue {
 public:
  virtual ~Catalogue() = default;
  // The translation of `id`, in the form for `count` where `plural_id` is given; nullptr where the
  // catalogue has none. The text lives as long as the catalogue.
  virtual const char* Find(const char* id, const char* plural_id, unsigned long count) const = 0;
};

// The words said from now on come from `catalogue`, which must outlive its use, and in English
// where it has no translation; nullptr: English. Set once, before the first word is said.
void UseCatalogue(const Catalogue* catalogue);

// The template `text` with its places filled: "%N$s" or "%N$d" takes the N-th of `places`, "%s"
// or "%d" the next one, "%%" is a percent sign. A place with no text given stays as it is
// written, as does any other "%". The texts are given already written, numbers included, and
// are not read for places of their own.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> places);

// What the board is called. Lives as CellContent does.
std::string_view BoardName();

// "row 2, column 3": the cell's place, counted from 1 at the top left.
std::string Place(CellIndex cell);

// What a cell showing `picture` holds: "blue pawn, can move", "hole"; a landing cell says whether
// a move there clones the picked pawn (`landing_distance` 1) or makes it jump (2). The text lives
// as long as the program, so front ends can compare it to tell whether a cell's name changed.
std::string_view CellContent(Picture picture, int landing_distance);

// "row 2, column 3: green pawn, can move", from the cell's content.
std::string CellName(CellIndex cell, std::string_view content);

// Whose turn it is, "Green to play", or that nobody can move any more. Lives as CellContent does.
std::string_view TurnText(const Game& game);

// What a click did, as the rules tell it, in the game as it is after it: the pawn picked and where
// it can go, or the move, every cell that changed colour, who was passed over and whose turn it
// is now. Empty when the click changed nothing.
std::string AfterClick(const Game& after, const ClickResult& click);

}  // namespace plimo::words
