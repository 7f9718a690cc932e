// SPDX-License-Identifier: MIT
// Tests of what a screen reader hears, in English and in each language built in: the selection
// with its reach, the move with every cell that changed hands by former owner, who was passed
// over and whose turn it is, the end of the game, silence after a click that changed nothing, and
// the cells' names.
#include "words.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "boards.h"
#include "built_in_catalogues.h"
#include "game.h"

namespace plimo {
namespace {

using test_support::Drawing;
using test_support::GameFrom;
using test_support::kLastEmptyCell;
using test_support::kPurpleBoxedIn;
using test_support::kStart;

// The languages the words are checked in, English first; each row of the tables below gives what
// is said in each of them, in this order.
constexpr std::array<const char*, 4> kLanguages = {"en", "de", "fr", "es"};
using Said = std::array<const char*, kLanguages.size()>;

// Says everything in one language while it lives, and in English again after.
class InLanguage {
 public:
  explicit InLanguage(std::string_view language) {
    words::UseCatalogue(words::BuiltInCatalogue(language));
  }
  ~InLanguage() { words::UseCatalogue(nullptr); }
  InLanguage(const InLanguage&) = delete;
  InLanguage& operator=(const InLanguage&) = delete;
};

// Each act: a position, the player to move, the clicks before the one spoken of, that click, and
// what is said after it in each language: whole sentences with every place filled, the plural
// form each language's rule picks for one cell or player and for more, the words in the order
// the language puts them, and the English as it always was.
TEST(Words, EachActIsToldFromTheGameBeforeAndAfterInEachLanguage) {
  struct Act {
    const char* what;
    Drawing codes;
    std::int16_t player;
    std::vector<int> before;
    int click;
    Said said;
  };
  const Act acts[] = {
      {"a selection",
       kStart,
       1,
       {},
       0,
       {"Selected: clone to 3 cells, jump to 5 cells.",
        "Stein gewählt: 3 Felder zum Klonen, 5 Felder zum Springen.",
        "Pion choisi : 3 cases pour cloner, 5 cases pour sauter.",
        "Ficha elegida: 3 casillas para clonar, 5 casillas para saltar."}},
      {"a selection with one cell of each reach",
       {"1.2....", "222....", "22.....", "...o...", ".......", ".......", "4.....3"},
       1,
       {},
       0,
       {"Selected: clone to 1 cell, jump to 1 cell.",
        "Stein gewählt: 1 Feld zum Klonen, 1 Feld zum Springen.",
        "Pion choisi : 1 case pour cloner, 1 case pour sauter.",
        "Ficha elegida: 1 casilla para clonar, 1 casilla para saltar."}},
      {"a selection with no cell to clone to",
       {"12.....", "22.....", ".......", "...o...", ".......", ".......", "4.....3"},
       1,
       {},
       0,
       {"Selected: clone to no cell, jump to 5 cells.",
        "Stein gewählt: kein Feld zum Klonen, 5 Felder zum Springen.",
        "Pion choisi : aucune case pour cloner, 5 cases pour sauter.",
        "Ficha elegida: ninguna casilla para clonar, 5 casillas para saltar."}},
      {"a clone",
       kStart,
       1,
       {0},
       8,
       {"Green cloned from row 1, column 1 to row 2, column 2. Blue to play.",
        "Grün klont von Zeile 1, Spalte 1 nach Zeile 2, Spalte 2. Blau ist am Zug.",
        "Vert clone de la ligne 1, colonne 1 à la ligne 2, colonne 2. À Bleu de jouer.",
        "Verde clona de la fila 1, columna 1 a la fila 2, columna 2. Turno de Azul."}},
      {"a jump taking two colours and the hole, the last purple pawn among them",
       {"1.....2", "...2...", "...2...", "..3o...", ".......", ".......", "4......"},
       1,
       {0},
       16,
       {"Green jumped from row 1, column 1 to row 3, column 3. Took from blue: row 2, column 4 "
        "and row 3, column 4. Took from purple: row 4, column 3. Took the hole at row 4, "
        "column 4. Purple has no pawn left. Blue to play.",
        "Grün springt von Zeile 1, Spalte 1 nach Zeile 3, Spalte 3. Von Blau erobert: Zeile 2, "
        "Spalte 4 und Zeile 3, Spalte 4. Von Lila erobert: Zeile 4, Spalte 3. Loch erobert: "
        "Zeile 4, Spalte 4. Lila hat keinen Stein mehr. Blau ist am Zug.",
        "Vert saute de la ligne 1, colonne 1 à la ligne 3, colonne 3. Cases prises à Bleu : "
        "ligne 2, colonne 4 et ligne 3, colonne 4. Case prise à Violet : ligne 4, colonne 3. "
        "Trou pris : ligne 4, colonne 4. Violet n’a plus de pion. À Bleu de jouer.",
        "Verde salta de la fila 1, columna 1 a la fila 3, columna 3. Casillas ganadas a Azul: "
        "fila 2, columna 4 y fila 3, columna 4. Casilla ganada a Morado: fila 4, columna 3. "
        "Agujero ganado: fila 4, columna 4. Morado se ha quedado sin fichas. Turno de Azul."}},
      {"a move after which a boxed-in player is passed over",
       kPurpleBoxedIn,
       2,
       {0},
       1,
       {"Blue cloned from row 1, column 1 to row 1, column 2. Purple cannot move. Red to play.",
        "Blau klont von Zeile 1, Spalte 1 nach Zeile 1, Spalte 2. Lila kann nicht ziehen. Rot "
        "ist am Zug.",
        "Bleu clone de la ligne 1, colonne 1 à la ligne 1, colonne 2. Violet ne peut pas jouer. "
        "À Rouge de jouer.",
        "Azul clona de la fila 1, columna 1 a la fila 1, columna 2. Morado no puede jugar. Turno "
        "de Rojo."}},
      {"a move after which two boxed-in players are passed over",
       {"2......", ".......", ".......", "...o...", "...1111", "...1111", "1..1143"},
       2,
       {0},
       1,
       {"Blue cloned from row 1, column 1 to row 1, column 2. Purple and red cannot move. Green "
        "to play.",
        "Blau klont von Zeile 1, Spalte 1 nach Zeile 1, Spalte 2. Lila und Rot können nicht "
        "ziehen. Grün ist am Zug.",
        "Bleu clone de la ligne 1, colonne 1 à la ligne 1, colonne 2. Violet et Rouge ne "
        "peuvent pas jouer. À Vert de jouer.",
        "Azul clona de la fila 1, columna 1 a la fila 1, columna 2. Morado y Rojo no pueden "
        "jugar. Turno de Verde."}},
      {"a move after which nobody can move",
       kLastEmptyCell,
       2,
       {47},
       48,
       {"Blue cloned from row 7, column 6 to row 7, column 7. Took from green: row 6, column 6 "
        "and row 6, column 7. Nobody can move: the game is over. Pawns: green 7, blue 13, "
        "purple 6 and red 22.",
        "Blau klont von Zeile 7, Spalte 6 nach Zeile 7, Spalte 7. Von Grün erobert: Zeile 6, "
        "Spalte 6 und Zeile 6, Spalte 7. Niemand kann mehr ziehen: Das Spiel ist aus. Steine: "
        "Grün 7, Blau 13, Lila 6 und Rot 22.",
        "Bleu clone de la ligne 7, colonne 6 à la ligne 7, colonne 7. Cases prises à Vert : "
        "ligne 6, colonne 6 et ligne 6, colonne 7. Plus personne ne peut jouer : la partie est "
        "finie. Pions : Vert 7, Bleu 13, Violet 6 et Rouge 22.",
        "Azul clona de la fila 7, columna 6 a la fila 7, columna 7. Casillas ganadas a Verde: "
        "fila 6, columna 6 y fila 6, columna 7. Nadie puede mover: la partida ha terminado. "
        "Fichas: Verde 7, Azul 13, Morado 6 y Rojo 22."}},
      {"the last mover's pawn picked after the end",
       {"1123444", "2223444", "3333444", "444o444", "4444444", "1111111", "2222222"},
       2,
       {},
       48,
       {"Selected: this pawn cannot move. Nobody can move: the game is over.",
        "Stein gewählt: Er kann nicht ziehen. Niemand kann mehr ziehen: Das Spiel ist aus.",
        "Pion choisi : il ne peut pas bouger. Plus personne ne peut jouer : la partie est finie.",
        "Ficha elegida: no puede moverse. Nadie puede mover: la partida ha terminado."}},
      {"a boxed-in pawn picked while others can move",
       {"122....", "222....", "222....", "...o...", ".......", ".......", "4..1..3"},
       1,
       {},
       0,
       {"Selected: this pawn cannot move.", "Stein gewählt: Er kann nicht ziehen.",
        "Pion choisi : il ne peut pas bouger.", "Ficha elegida: no puede moverse."}},
      {"a click on an empty cell that is no landing", kStart, 1, {}, 20, {"", "", "", ""}},
      {"picking the picked pawn again", kStart, 1, {0}, 0, {"", "", "", ""}},
      {"a click off the board", kStart, 1, {0}, 49, {"", "", "", ""}},
  };
  for (std::size_t language = 0; language < kLanguages.size(); ++language) {
    const InLanguage in(kLanguages[language]);
    for (const Act& act : acts) {
      Game game = GameFrom(act.codes, act.player);
      game.GetKeYi();
      for (int cell : act.before)
        game.Board_Click(cell);
      const Game before = game;
      game.Board_Click(act.click);
      EXPECT_EQ(words::AfterClick(before, game, static_cast<CellIndex>(act.click)),
                act.said[language])
          << act.what << " in " << kLanguages[language];
    }
  }
}

// A language may put a template's places in any order, and what its catalogue does not translate
// is said in English.
TEST(Words, ATemplatesPlacesMayComeInAnyOrder) {
  class Reordering final : public words::Catalogue {
   public:
    const char* Find(const char* id, const char*, unsigned long) const override {
      return std::string_view(id) == "%1$s cloned from %2$s to %3$s." ? "To %3$s from %2$s: %1$s."
                                                                      : nullptr;
    }
  };
  const Reordering reordering;
  words::UseCatalogue(&reordering);
  Game game = GameFrom(kStart, 1);
  game.GetKeYi();
  game.Board_Click(0);
  const Game before = game;
  game.Board_Click(8);
  const std::string said = words::AfterClick(before, game, 8);
  words::UseCatalogue(nullptr);
  EXPECT_EQ(said, "To row 2, column 2 from row 1, column 1: Green. Blue to play.");
}

// The turn text names the player to move until nobody can move, and then says so.
TEST(Words, TurnTextNeverClaimsATurnThatCannotBePlayed) {
  Game game = Game::NewGame();
  EXPECT_EQ(words::TurnText(game), "Green to play");
  game.Player = 4;
  EXPECT_EQ(words::TurnText(game), "Red to play");
  game = GameFrom({"1123444", "2223444", "3333444", "444o444", "4444444", "1111111", "2222222"}, 2);
  EXPECT_EQ(words::TurnText(game), "Nobody can move: the game is over");
  const InLanguage in("de");
  EXPECT_EQ(words::TurnText(game), "Niemand kann mehr ziehen: Das Spiel ist aus");
  game = GameFrom({".123444", "2223444", "3333444", "444o444", "4444444", "1111111", "2222222"}, 3);
  EXPECT_EQ(words::TurnText(game), "Lila ist am Zug");
}

// A cell's name is its place and what it shows, and a landing cell says whether it clones or
// jumps; the board has a name too. In each language.
TEST(Words, CellNamesSayPlaceAndContentInEachLanguage) {
  const Game game = Game::NewGame();
  Game picked = game;
  picked.Board_Click(0);
  Game moved = picked;
  moved.Board_Click(8);
  struct Name {
    const Game& game;
    CellIndex cell;
    Said said;
  };
  const Name names[] = {
      {game,
       6,
       {"row 1, column 7: blue pawn", "Zeile 1, Spalte 7: blauer Stein",
        "ligne 1, colonne 7 : pion bleu", "fila 1, columna 7: ficha azul"}},
      {game,
       24,
       {"row 4, column 4: hole", "Zeile 4, Spalte 4: Loch", "ligne 4, colonne 4 : trou",
        "fila 4, columna 4: agujero"}},
      {picked,
       0,
       {"row 1, column 1: green pawn", "Zeile 1, Spalte 1: grüner Stein",
        "ligne 1, colonne 1 : pion vert", "fila 1, columna 1: ficha verde"}},
      {picked,
       8,
       {"row 2, column 2: clone here", "Zeile 2, Spalte 2: hierhin klonen",
        "ligne 2, colonne 2 : cloner ici", "fila 2, columna 2: clonar aquí"}},
      {picked,
       16,
       {"row 3, column 3: jump here", "Zeile 3, Spalte 3: hierhin springen",
        "ligne 3, colonne 3 : sauter ici", "fila 3, columna 3: saltar aquí"}},
      {picked,
       17,
       {"row 3, column 4: empty", "Zeile 3, Spalte 4: leer", "ligne 3, colonne 4 : vide",
        "fila 3, columna 4: vacía"}},
      {moved,
       6,
       {"row 1, column 7: blue pawn, can move", "Zeile 1, Spalte 7: blauer Stein, kann ziehen",
        "ligne 1, colonne 7 : pion bleu, peut bouger",
        "fila 1, columna 7: ficha azul, puede moverse"}},
  };
  const Said boards = {"Board", "Spielbrett", "Plateau", "Tablero"};
  for (std::size_t language = 0; language < kLanguages.size(); ++language) {
    const InLanguage in(kLanguages[language]);
    for (const Name& name : names) {
      EXPECT_EQ(words::CellName(name.game, name.cell), name.said[language])
          << "cell " << name.cell << " in " << kLanguages[language];
    }
    EXPECT_EQ(words::BoardName(), boards[language]) << kLanguages[language];
  }
}

// A browser's language tags find the language built in that they name, with a region or script
// or without; English needs no catalogue, and a language not built in is none. Of a browser's
// preferred languages, the first built in is spoken, English when none is.
TEST(Words, LanguageTagsFindTheLanguagesBuiltIn) {
  EXPECT_EQ(words::BuiltInLanguage("fr"), "fr");
  EXPECT_EQ(words::BuiltInLanguage("de-AT"), "de");
  EXPECT_EQ(words::BuiltInLanguage("es-419"), "es");
  EXPECT_EQ(words::BuiltInLanguage("en-GB"), "en");
  EXPECT_EQ(words::BuiltInCatalogue("en"), nullptr);
  EXPECT_EQ(words::BuiltInLanguage("pt-BR"), "");
  EXPECT_EQ(words::BuiltInLanguage("frr"), "");
  EXPECT_EQ(words::BuiltInLanguage(""), "");

  EXPECT_EQ(words::FirstBuiltInLanguage("pt-BR,fr-CA,de"), "fr");
  EXPECT_EQ(words::FirstBuiltInLanguage("en-US,fr"), "en");
  EXPECT_EQ(words::FirstBuiltInLanguage("es"), "es");
  EXPECT_EQ(words::FirstBuiltInLanguage("pt-BR,ja"), "en");
  EXPECT_EQ(words::FirstBuiltInLanguage(""), "en");
}

}  // namespace
}  // namespace plimo
