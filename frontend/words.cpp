// SPDX-License-Identifier: MIT
// Composes the spoken words. A cell's content is what its picture shows, in words; the messages are
// read off what the rules say a click did and the game after it, never off the screen.
// Each message is built of whole sentences, each a template with numbered places (printf's
// "%1$s") that the catalogue's language may order as it needs; lists are joined by templates too.
// The marks T, Tc and Tn (looked up where they stand) and N and Nc (in tables, looked up where they
// are said) are what xgettext looks for to make the template po/plimo.pot.
#include "words.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <vector>

namespace plimo::words {
namespace {

const Catalogue* catalogue = nullptr;

// The message `id` in `context` (none if empty), in the form for `count` where it has a plural.
const char* Look(const char* context, const char* id, const char* plural_id, unsigned long count) {
  const char* english = plural_id && count != 1 ? plural_id : id;
  if (!catalogue) return english;
  const std::string key = *context ? std::string(context) + '\x04' + id : std::string(id);
  const char* found = catalogue->Find(key.c_str(), plural_id, count);
  return found ? found : english;
}

const char* T(const char* id) {
  return Look("", id, nullptr, 1);
}
const char* Tc(const char* context, const char* id) {
  return Look(context, id, nullptr, 1);
}
const char* Tn(const char* id, const char* plural_id, std::size_t count) {
  return Look("", id, plural_id, count);
}

// A message written in a table and looked up when it is said: its context (empty for none) and
// its English text.
struct Message {
  const char* context;
  const char* id;
};
constexpr Message N(const char* id) {
  return {"", id};
}
constexpr Message Nc(const char* context, const char* id) {
  return {context, id};
}
const char* Said(const Message& message) {
  return Look(message.context, message.id, nullptr, 1);
}

// Whether each row of a table sits at the place its key (a player, a picture) has in its
// enumeration, so that the key finds its row.
template <typename Row, std::size_t size, typename Key>
constexpr bool RowsInOrder(const std::array<Row, size>& rows, Key Row::*key) {
  for (std::size_t i = 0; i < size; ++i) {
    if (static_cast<std::size_t>(rows[i].*key) != i) return false;
  }
  return true;
}

// What each player is called, in turn order: as a colour within a sentence and at the start of
// one, and whose turn it is as the turn panel's name and as a sentence of a message.
struct PlayerWords {
  Player player;
  Message colour;         // "green"
  Message starting;       // "Green"
  Message turn;           // "Green to play"
  Message turn_sentence;  // "Green to play."
};
constexpr std::array<PlayerWords, kPlayers.size()> kPlayerWords = {{
    {Player::Green, Nc("colour", "green"), Nc("colour, starting a sentence", "Green"),
     N("Green to play"), N("Green to play.")},
    {Player::Blue, Nc("colour", "blue"), Nc("colour, starting a sentence", "Blue"),
     N("Blue to play"), N("Blue to play.")},
    {Player::Purple, Nc("colour", "purple"), Nc("colour, starting a sentence", "Purple"),
     N("Purple to play"), N("Purple to play.")},
    {Player::Red, Nc("colour", "red"), Nc("colour, starting a sentence", "Red"), N("Red to play"),
     N("Red to play.")},
}};

static_assert(RowsInOrder(kPlayerWords, &PlayerWords::player));

const PlayerWords& WordsOf(Player player) {
  return kPlayerWords[static_cast<std::size_t>(player)];
}

// What a cell holds, by its picture, in the pictures' order: "green pawn", "hole". A landing
// cell's words come from kLandingWords when the move there is a clone or a jump.
struct PictureWords {
  Picture picture;
  Message holds;
};
constexpr std::array<PictureWords, kPictureCount> kPictureWords = {{
    // TRANSLATORS: what a cell holds, said after its place: "row 2, column 3: green pawn".
    {Picture::PawnGreen, N("green pawn")},
    {Picture::PawnBlue, N("blue pawn")},
    {Picture::PawnPurple, N("purple pawn")},
    {Picture::PawnRed, N("red pawn")},
    {Picture::MovableGreen, N("green pawn, can move")},
    {Picture::MovableBlue, N("blue pawn, can move")},
    {Picture::MovablePurple, N("purple pawn, can move")},
    {Picture::MovableRed, N("red pawn, can move")},
    {Picture::Landing, N("move here")},
    {Picture::Spot, N("empty")},
    {Picture::Hole, N("hole")},
}};

static_assert(RowsInOrder(kPictureWords, &PictureWords::picture));

// A landing cell's words by how far the move there goes: one step clones the pawn, two jump.
constexpr std::array<Message, 2> kLandingWords = {N("clone here"), N("jump here")};

std::string Number(int count) {
  return std::to_string(count);
}

// A colour as a player is called within a sentence, and at the start of one.
std::string_view ColourName(Player colour) {
  return Said(WordsOf(colour).colour);
}
std::string_view StartingColourName(Player colour) {
  return Said(WordsOf(colour).starting);
}

// "1 cell", "3 cells", "no cell".
std::string Cells(int count) {
  // TRANSLATORS: fills a place of "Selected: clone to %1$s, jump to %2$s." where no cell can be
  // reached that way.
  if (count == 0) return T("no cell");
  // TRANSLATORS: a number of cells, filling a place of "Selected: clone to %1$s, jump to %2$s.".
  return Fill(Tn("%d cell", "%d cells", static_cast<std::size_t>(count)), {Number(count)});
}

// "a", "a and b", "a, b and c"; places are listed with semicolons, "a; b and c", since each has a
// comma of its own.
std::string Listed(const std::vector<std::string>& items, bool places = false) {
  if (items.empty()) return {};
  std::string out = items.back();
  for (std::size_t i = items.size() - 1; i-- > 0;) {
    const char* joined = nullptr;
    if (i + 2 == items.size()) {
      // TRANSLATORS: the last two items of a list: %1$s is one item, %2$s the last. The items are
      // places ("row 2, column 3"), players ("blue") or scores ("blue 3").
      joined = Tc("list", "%1$s and %2$s");
    } else if (places) {
      // TRANSLATORS: an item of a list of places and the rest of the list after it: %1$s is one
      // place ("row 2, column 3"), %2$s the rest ("row 2, column 4 and row 3, column 4"). The
      // places have commas of their own, so the English joins them with a semicolon.
      joined = Tc("list of places", "%1$s; %2$s");
    } else {
      // TRANSLATORS: an item of a list and the rest of the list after it: %1$s is one player
      // ("blue") or score ("blue 3"), %2$s the rest ("purple and red").
      joined = Tc("list", "%1$s, %2$s");
    }
    out = Fill(joined, {items[i], out});
  }
  return out;
}

// Whose turn it is as a sentence of a message, or that the game is over.
std::string_view TurnSentence(const Game& game) {
  if (!game.AnyoneCanMove()) return T("Nobody can move: the game is over.");
  return Said(WordsOf(game.ToMove()).turn_sentence);
}

// A sentence of its own, after those before it: a space between them, but none after the full
// stops of the languages that write none between sentences ("。", "！", "？").
void Add(std::string& said, std::string_view sentence) {
  constexpr std::string_view kWideStops[] = {"\u3002", "\uFF01", "\uFF1F"};
  const bool wide = std::any_of(std::begin(kWideStops), std::end(kWideStops),
                                [&](std::string_view stop) { return said.ends_with(stop); });
  if (!said.empty() && !wide) said += ' ';
  said += sentence;
}

std::string Picked(const Game& game) {
  int clones = 0;
  int jumps = 0;
  Game::VisitBlock(game.Picked(), 2, [&](CellIndex cell) {
    const int distance = game.LandingDistance(cell);
    clones += distance == 1 ? 1 : 0;
    jumps += distance == 2 ? 1 : 0;
  });
  if (clones + jumps > 0) {
    // TRANSLATORS: said after a player picks a pawn. %1$s is how many cells a clone can reach,
    // %2$s how many a jump can reach, each from "%d cell" or "no cell": "3 cells", "1 cell",
    // "no cell".
    return Fill(T("Selected: clone to %1$s, jump to %2$s."), {Cells(clones), Cells(jumps)});
  }
  std::string said = T("Selected: this pawn cannot move.");
  if (!game.AnyoneCanMove()) Add(said, TurnSentence(game));
  return said;
}

std::string Moved(const Game& after, const ClickResult& click) {
  const CellIndex from = click.from;
  const CellIndex landing = click.to;
  const std::string_view who = StartingColourName(click.player);
  const char* move = nullptr;
  if (CellDistance(from, landing) == 1) {
    // TRANSLATORS: the first sentence after a move of one step: %1$s is the player who moved,
    // from "Green" (colour, starting a sentence); %2$s and %3$s are the cell the pawn was cloned
    // from and the cell it was cloned to, each from "row %1$d, column %2$d": "Green cloned from
    // row 1, column 1 to row 2, column 2." Any article or preposition before a place must suit
    // how that message begins ("row ..." in English).
    move = T("%1$s cloned from %2$s to %3$s.");
  } else {
    // TRANSLATORS: the first sentence after a move of two steps: %1$s is the player who moved,
    // from "Green" (colour, starting a sentence); %2$s and %3$s are the cell the pawn jumped from
    // and the cell it landed on, each from "row %1$d, column %2$d": "Green jumped from row 1,
    // column 1 to row 3, column 3." Any article or preposition before a place must suit how that
    // message begins ("row ..." in English).
    move = T("%1$s jumped from %2$s to %3$s.");
  }
  std::string said = Fill(move, {who, Place(from), Place(landing)});

  // The cells around the landing cell that changed hands, by whom they were taken from: the
  // players in turn order, then the hole.
  std::array<std::vector<std::string>, kPlayers.size()> taken;
  std::vector<std::string> hole;
  for (int i = 0; i < click.taken_count; ++i) {
    const Taken& cell = click.taken[static_cast<std::size_t>(i)];
    if (cell.from == Owner::Hole) {
      hole.push_back(Place(cell.cell));
    } else if (const std::optional<Player> owner = PlayerOf(cell.from)) {
      taken[static_cast<std::size_t>(*owner)].push_back(Place(cell.cell));
    }
  }
  for (Player colour : kPlayers) {
    const std::vector<std::string>& cells = taken[static_cast<std::size_t>(colour)];
    if (!cells.empty()) {
      // TRANSLATORS: after a move, the cells the mover took from one player: %1$s is that
      // player, from "blue" (colour); %2$s the cells, one place or a list of them ("row 2,
      // column 4" or "row 2, column 4 and row 3, column 4"). The plural form follows how many
      // cells are listed.
      Add(said, Fill(Tn("Took from %1$s: %2$s.", "Took from %1$s: %2$s.", cells.size()),
                     {ColourName(colour), Listed(cells, true)}));
    }
  }
  if (!hole.empty()) {
    // TRANSLATORS: after a move, the mover took the hole: %s is its place, from "row %1$d, column
    // %2$d" ("row 4, column 4"). The plural form follows how many places are listed (one in play).
    Add(said, Fill(Tn("Took the hole at %s.", "Took the hole at %s.", hole.size()),
                   {Listed(hole, true)}));
  }
  for (Player colour : kPlayers) {
    if (!taken[static_cast<std::size_t>(colour)].empty() && after.PawnCount(colour) == 0)
      // TRANSLATORS: after a move, a player lost their last pawn: %s is the player, from "Blue"
      // (colour, starting a sentence).
      Add(said, Fill(T("%s has no pawn left."), {StartingColourName(colour)}));
  }

  if (!after.AnyoneCanMove()) {
    Add(said, TurnSentence(after));
    std::vector<std::string> pawns;
    for (Player colour : kPlayers) {
      if (const int count = after.PawnCount(colour); count > 0) {
        // TRANSLATORS: a player and how many pawns they have at the end, an item of the list in
        // "Pawns: %s.": %1$s is the player, from "blue" (colour); %2$d the number of pawns.
        pawns.push_back(Fill(Tc("score", "%1$s %2$d"), {ColourName(colour), Number(count)}));
      }
    }
    // TRANSLATORS: the last sentence at the end of the game: %s is the list of the players and how
    // many pawns each has, each item from "%1$s %2$d" (score) ("green 20, blue 9 and red 19").
    if (!pawns.empty()) Add(said, Fill(T("Pawns: %s."), {Listed(pawns)}));
    return said;
  }
  // Players passed over on the way to the next one: those who still have pawns but none that
  // can move (a player with no pawn left is out, and was told so when the last one was taken).
  std::vector<std::string> blocked;
  for (int i = 0; i < click.passed_over_count; ++i) {
    const Player colour = click.passed_over[static_cast<std::size_t>(i)];
    blocked.emplace_back(blocked.empty() ? StartingColourName(colour) : ColourName(colour));
  }
  if (!blocked.empty()) {
    // TRANSLATORS: after a move, the players passed over because none of their pawns can move:
    // %s is one player, from "Purple" (colour, starting a sentence), or a list of them whose first
    // starts the sentence ("Purple and red"). The plural form follows how many players are listed.
    Add(said, Fill(Tn("%s cannot move.", "%s cannot move.", blocked.size()), {Listed(blocked)}));
  }
  Add(said, TurnSentence(after));
  return said;
}

}  // namespace

void UseCatalogue(const Catalogue* chosen) {
  catalogue = chosen;
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> places) {
  std::string out;
  std::size_t next = 0;  // the place of the next "%s" or "%d" without a number
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t directive = i + 1;
    if (text[i] != '%' || directive == text.size()) {
      out += text[i];
      continue;
    }
    if (text[directive] == '%') {
      out += '%';
      i = directive;
      continue;
    }
    std::size_t end = directive;
    std::size_t number = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
      number = number * 10 + static_cast<std::size_t>(text[end++] - '0');
    std::size_t place = 0;
    if (number > 0 && end < text.size() && text[end] == '$') {
      place = number - 1;
      ++end;
    } else {
      end = directive;
      place = next++;
    }
    if (end < text.size() && (text[end] == 's' || text[end] == 'd') && place < places.size()) {
      out += places.begin()[place];
      i = end;
    } else {
      out += '%';
    }
  }
  return out;
}

std::string_view BoardName() {
  return T("Board");
}

std::string Place(CellIndex cell) {
  // TRANSLATORS: a cell's place on the board, counted from 1 at the top left: %1$d is its row, %2$d
  // its column. It fills the places of other messages ("%1$s cloned from %2$s to %3$s.", "%1$s:
  // %2$s", "Took from %1$s: %2$s."), so its first word decides any article before it there.
  return Fill(T("row %1$d, column %2$d"), {Number(RowOf(cell) + 1), Number(ColumnOf(cell) + 1)});
}

std::string_view CellContent(Picture picture, int landing_distance) {
  if (picture == Picture::Landing && (landing_distance == 1 || landing_distance == 2))
    return Said(kLandingWords[static_cast<std::size_t>(landing_distance - 1)]);
  return Said(kPictureWords[static_cast<std::size_t>(picture)].holds);
}

std::string CellName(CellIndex cell, std::string_view content) {
  // TRANSLATORS: a cell's name as a screen reader reads it: %1$s is its place, from "row %1$d,
  // column %2$d"; %2$s what it holds, from "green pawn", "empty", "clone here" and the like:
  // "row 2, column 3: green pawn".
  return Fill(T("%1$s: %2$s"), {Place(cell), content});
}

std::string_view TurnText(const Game& game) {
  // TRANSLATORS: the turn panel's name when the game is over; as a sentence of a message, the
  // same words are "Nobody can move: the game is over.".
  if (!game.AnyoneCanMove()) return T("Nobody can move: the game is over");
  return Said(WordsOf(game.ToMove()).turn);
}

std::string AfterClick(const Game& after, const ClickResult& click) {
  switch (click.kind) {
    case ClickResult::Kind::Nothing:
      return {};
    case ClickResult::Kind::Picked:
      return Picked(after);
    case ClickResult::Kind::Moved:
      return Moved(after, click);
  }
  return {};
}

}  // namespace plimo::words
