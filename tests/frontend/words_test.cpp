// SPDX-License-Identifier: MIT
// Tests of what a screen reader hears: every message in English, from what the rules say a click
// did (the pick with its reach, the move with every cell that changed hands by former owner, who
// was passed over and whose turn it is, the end of the game, silence after a click that changed
// nothing) and the cells' names; in every language built in, the same messages checked by their
// structure (every place filled, every number and place said, the plural form the language's rule
// picks, nothing left untranslated), and a few sentences of each language word for word.
#include "words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "boards.h"
#include "built_in_catalogues.h"
#include "front_end.h"
#include "game.h"
#include "scenarios.h"

namespace plimo {
namespace {

using test_support::Drawing;
using test_support::GameFrom;
using test_support::kStart;

// A language's catalogue that notes every message it was asked for and has no translation of.
class Noting final : public words::Catalogue {
 public:
  explicit Noting(const words::Catalogue* inner) : inner_(inner) {}
  const char* Find(const char* id, const char* plural_id, unsigned long count) const override {
    const char* found = inner_->Find(id, plural_id, count);
    if (!found) missing.insert(id);
    return found;
  }
  mutable std::set<std::string> missing;

 private:
  const words::Catalogue* inner_;
};

// Says everything in one language while it lives ("en" or a language built in), and in English
// again after.
class InLanguage {
 public:
  explicit InLanguage(std::string_view language) : noting_(words::BuiltInCatalogue(language)) {
    words::UseCatalogue(language == "en" ? nullptr : &noting_);
  }
  ~InLanguage() { words::UseCatalogue(nullptr); }
  InLanguage(const InLanguage&) = delete;
  InLanguage& operator=(const InLanguage&) = delete;
  const std::set<std::string>& Missing() const { return noting_.missing; }

 private:
  Noting noting_;
};

// Every language built in, English first.
std::vector<std::string_view> Languages() {
  std::vector<std::string_view> languages = {"en"};
  for (const words::built_in::Table& table : words::built_in::kAll)
    languages.push_back(table.language);
  return languages;
}

// Each act: a position, the player to move, the clicks before the one spoken of, that click, and
// what is said after it in English.
struct Act {
  const char* what;
  Drawing owners;
  Player player;
  std::vector<int> before;
  int click;
  const char* said;
};

// The act of landing a shared move, and what is said of it.
Act Landing(const test_support::Move& move, const char* said) {
  return {move.what.data(), move.owners, move.player, {move.pawn}, move.landing, said};
}

const std::vector<Act>& Acts() {
  static const std::vector<Act> acts = {
      {"a selection", kStart, Player::Green, {}, 0, "Selected: clone to 3 cells, jump to 5 cells."},
      {"a selection with one cell of each reach",
       {"1.2....", "222....", "22.....", "...o...", ".......", ".......", "4.....3"},
       Player::Green,
       {},
       0,
       "Selected: clone to 1 cell, jump to 1 cell."},
      {"a selection with no cell to clone to",
       {"12.....", "22.....", ".......", "...o...", ".......", ".......", "4.....3"},
       Player::Green,
       {},
       0,
       "Selected: clone to no cell, jump to 5 cells."},
      Landing(test_support::kGreenClonesFirst,
              "Green cloned from row 1, column 1 to row 2, column 2. Blue to play."),
      {"a jump taking two colours and the hole, the last purple pawn among them",
       {"1.....2", "...2...", "...2...", "..3o...", ".......", ".......", "4......"},
       Player::Green,
       {0},
       16,
       "Green jumped from row 1, column 1 to row 3, column 3. Took from blue: row 2, column 4 "
       "and row 3, column 4. Took from purple: row 4, column 3. Took the hole at row 4, "
       "column 4. Purple has no pawn left. Blue to play."},
      Landing(test_support::kBoxedInPurpleIsPassedOver,
              "Blue cloned from row 1, column 1 to row 1, column 2. Purple cannot move. Red to "
              "play."),
      {"a move after which two boxed-in players are passed over",
       {"2......", ".......", ".......", "...o...", "...1111", "...1111", "1..1143"},
       Player::Blue,
       {0},
       1,
       "Blue cloned from row 1, column 1 to row 1, column 2. Purple and red cannot move. Green "
       "to play."},
      Landing(test_support::kBlueFillsTheLastCell,
              "Blue cloned from row 7, column 6 to row 7, column 7. Took from green: row 6, "
              "column 6 and row 6, column 7. Nobody can move: the game is over. Pawns: green 7, "
              "blue 13, purple 6 and red 22."),
      {"the last mover's pawn picked after the end",
       {"1123444", "2223444", "3333444", "444o444", "4444444", "1111111", "2222222"},
       Player::Blue,
       {},
       48,
       "Selected: this pawn cannot move. Nobody can move: the game is over."},
      {"a boxed-in pawn picked while others can move",
       {"122....", "222....", "222....", "...o...", ".......", ".......", "4..1..3"},
       Player::Green,
       {},
       0,
       "Selected: this pawn cannot move."},
      {"a click on an empty cell that is no landing", kStart, Player::Green, {}, 20, ""},
      {"picking the picked pawn again", kStart, Player::Green, {0}, 0, ""},
      {"a click off the board", kStart, Player::Green, {0}, 49, ""},
  };
  return acts;
}

// What is said after an act, in the language in use.
std::string Said(const Act& act) {
  Game game = GameFrom(act.owners, act.player);
  for (int cell : act.before)
    game.Click(cell);
  const ClickResult result = game.Click(act.click);
  return words::AfterClick(game, result);
}

// Each act is told in English, word for word.
TEST(Words, EachActIsToldFromWhatTheClickDid) {
  for (const Act& act : Acts())
    EXPECT_EQ(Said(act), act.said) << act.what;
}

// The places and numbers an English message says, each in the form the language in use writes
// it: "row 2, column 3" and "13".
std::vector<std::string> PlacesAndNumbers(std::string_view english) {
  std::vector<std::string> found;
  for (CellIndex cell = 0; cell < kCellCount; ++cell) {
    const std::string place =
        "row " + std::to_string(RowOf(cell) + 1) + ", column " + std::to_string(ColumnOf(cell) + 1);
    if (english.find(place) != std::string_view::npos) found.push_back(words::Place(cell));
  }
  for (const int number : {3, 5, 6, 7, 13, 22}) {
    for (const char after : {' ', ',', '.'}) {
      if (english.find(' ' + std::to_string(number) + after) != std::string_view::npos) {
        found.push_back(std::to_string(number));
        break;
      }
    }
  }
  return found;
}

// In every language built in, each act says something exactly when the English does, with every
// place of every template filled, every place and number the English names, no message left
// untranslated, and in a language written right to left no Latin letter.
TEST(Words, EveryLanguageSaysEveryActWhole) {
  for (const std::string_view language : Languages()) {
    const InLanguage in(language);
    for (const Act& act : Acts()) {
      const std::string said = Said(act);
      const std::string where = std::string(act.what) + " in " + std::string(language);
      EXPECT_EQ(said.empty(), std::string_view(act.said).empty()) << where;
      for (std::size_t at = said.find('%'); at != std::string::npos; at = said.find('%', at + 1))
        ADD_FAILURE() << where << ": a place left unfilled in \"" << said << '"';
      for (const std::string& part : PlacesAndNumbers(act.said))
        EXPECT_NE(said.find(part), std::string::npos) << where << ": no \"" << part << '"';
      // In a language written right to left its numbers read in order between its own words,
      // with no marks of direction; a Latin word among them would need them.
      if (words::RightToLeft(language)) {
        EXPECT_EQ(std::find_if(said.begin(), said.end(),
                               [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }),
                  said.end())
            << where << ": a Latin letter in \"" << said << '"';
      }
    }
    EXPECT_TRUE(in.Missing().empty()) << language << " lacks " << *in.Missing().begin();
  }
}

// Each language counts cells with the plural form its own rule picks for the number.
TEST(Words, EveryLanguageCountsCellsInItsPluralForm) {
  for (const std::string_view language : Languages()) {
    const InLanguage in(language);
    const words::Catalogue* catalogue = words::BuiltInCatalogue(language);
    for (const Act& act : Acts()) {
      const std::string_view english = act.said;
      if (!english.starts_with("Selected: clone")) continue;
      const std::string said = Said(act);
      for (const int count : {1, 3, 5}) {
        if (english.find(' ' + std::to_string(count) + " cell") == std::string_view::npos) continue;
        const char* form = catalogue ? catalogue->Find("%d cell", "%d cells", count)
                                     : (count == 1 ? "%d cell" : "%d cells");
        std::string cells = form;
        if (const std::size_t place = cells.find("%d"); place != std::string::npos)
          cells.replace(place, 2, std::to_string(count));
        EXPECT_NE(said.find(cells), std::string::npos)
            << act.what << " in " << language << ": no \"" << cells << "\" in \"" << said << '"';
      }
    }
  }
}

// A few sentences of each language, word for word; in Japanese and Chinese with no space after
// a sentence's full stop.
TEST(Words, SomeSentencesInEachLanguage) {
  struct Sentence {
    std::string_view language;
    std::size_t act;  // in Acts()
    const char* said;
  };
  const Sentence sentences[] = {
      {"de", 0, "Stein gewählt: 3 Felder zum Klonen, 5 Felder zum Springen."},
      {"de", 4,
       "Grün springt von Zeile 1, Spalte 1 nach Zeile 3, Spalte 3. Blau verliert: Zeile 2, "
       "Spalte 4 und Zeile 3, Spalte 4. Lila verliert: Zeile 4, Spalte 3. Loch erobert: "
       "Zeile 4, Spalte 4. Lila hat keinen Stein mehr. Blau ist am Zug."},
      {"de", 6,
       "Blau klont von Zeile 1, Spalte 1 nach Zeile 1, Spalte 2. Lila und Rot können nicht "
       "ziehen. Grün ist am Zug."},
      {"fr", 1, "Pion choisi\u00a0: 1 case pour cloner, 1 case pour sauter."},
      {"fr", 4,
       "Vert saute de la ligne 1, colonne 1 à la ligne 3, colonne 3. Cases prises à Bleu\u00a0: "
       "ligne 2, colonne 4 et ligne 3, colonne 4. Case prise à Violet\u00a0: ligne 4, colonne 3. "
       "Trou pris\u00a0: ligne 4, colonne 4. Violet n’a plus de pion. À Bleu de jouer."},
      {"fr", 7,
       "Bleu se clone de la ligne 7, colonne 6 à la ligne 7, colonne 7. Cases prises à Vert\u00a0: "
       "ligne 6, colonne 6 et ligne 6, colonne 7. Plus personne ne peut jouer\u00a0: la partie est "
       "finie. Pions\u00a0: Vert 7, Bleu 13, Violet 6 et Rouge 22."},
      {"es", 2, "Ficha elegida: ninguna casilla para clonar, 5 casillas para saltar."},
      {"es", 5,
       "Azul se clona de la fila 1, columna 1 a la fila 1, columna 2. Morado no puede mover. Turno "
       "de Rojo."},
      {"es", 8, "Ficha elegida: no puede moverse. Nadie puede mover: la partida ha terminado."},
      {"it", 0, "Pedina scelta: 3 caselle per clonare, 5 caselle per saltare."},
      {"it", 4,
       "Verde salta dalla riga 1, colonna 1 alla riga 3, colonna 3. Caselle tolte a Blu: riga 2, "
       "colonna 4 e riga 3, colonna 4. Casella tolta a Viola: riga 4, colonna 3. Buco preso: riga "
       "4, colonna 4. Viola non ha più pedine. Tocca a Blu."},
      {"it", 7,
       "Blu si clona dalla riga 7, colonna 6 alla riga 7, colonna 7. Caselle tolte a Verde: riga "
       "6, colonna 6 e riga 6, colonna 7. Nessuno può più muovere: la partita è finita. Pedine: "
       "Verde 7, Blu 13, Viola 6 e Rosso 22."},
      {"ja", 4,
       "緑が1行1列から3行3列へジャンプ。青のコマを獲得：2行4列と3行4列。紫のコマを獲得：4行3列。"
       "穴を獲得：4行4列。紫のコマが全滅。青の番。"},
      {"ja", 5, "青が1行1列から1行2列へ複製。紫は動けない。赤の番。"},
      {"zh_CN", 0, "已选中：克隆3格，跳跃5格。"},
      {"zh_CN", 7,
       "蓝方从第7行第6列克隆到第7行第7列。绿方失子：第6行第6列和第6行第7列。无人可走：游戏结束。"
       "棋子数：绿方7枚、蓝方13枚、紫方6枚和红方22枚。"},
      {"ru", 1, "Выбрана фишка: 1 клетка для клонирования, 1 клетка для прыжка."},
      {"ru", 4,
       "Зелёный прыгает с клетки в ряду 1, столбце 1 на клетку в ряду 3, столбце 3. Теряет синий: "
       "фишки в ряду 2, столбце 4 и в ряду 3, столбце 4. Теряет фиолетовый: фишку в ряду 4, "
       "столбце 3. Захвачена дыра в ряду 4, столбце 4. Фиолетовый остался без фишек. Ход синего."},
      {"ar", 1, "القطعة المختارة: خانة واحدة للاستنساخ، خانة واحدة للقفز."},
      {"ar", 4,
       "الأخضر يقفز من الصف 1، العمود 1 إلى الصف 3، العمود 3. الأزرق يخسر قطعتين: الصف 2، العمود "
       "4 والصف 3، العمود 4. البنفسجي يخسر قطعة: الصف 4، العمود 3. تم الاستيلاء على الحفرة في "
       "الصف 4، العمود 4. البنفسجي لم تبقَ لديه أي قطعة. دور الأزرق."},
      {"ar", 6,
       "الأزرق يستنسخ قطعته من الصف 1، العمود 1 إلى الصف 1، العمود 2. البنفسجي والأحمر لا "
       "يستطيعان التحرك. دور الأخضر."},
      {"nl", 6,
       "Blauw kloont van rij 1, kolom 1 naar rij 1, kolom 2. Paars en rood kunnen geen zet "
       "doen. Groen is aan de beurt."},
      {"nl", 8,
       "Pion gekozen: kan niet bewegen. Niemand kan nog een zet doen: het spel is afgelopen."},
      {"pl", 0, "Wybrany pionek: 3 pola do klonowania, 5 pól do skoku."},
      {"pl", 1, "Wybrany pionek: 1 pole do klonowania, 1 pole do skoku."},
      {"pl", 6,
       "Niebieski klonuje pionek z pola w rzędzie 1, kolumnie 1 na pole w rzędzie 1, kolumnie "
       "2. Fioletowy i czerwony nie mają ruchu. Ruch zielonego."},
      {"pt_BR", 2, "Selecionado: nenhuma casa para clonar, 5 casas para saltar."},
      {"pt_BR", 7,
       "Azul clonou um peão da linha 7, coluna 6 para a linha 7, coluna 7. Tomou do verde: "
       "linha 6, coluna 6 e linha 6, coluna 7. Ninguém tem jogada: o jogo acabou. Peões: verde "
       "7, azul 13, roxo 6 e vermelho 22."},
  };
  for (const Sentence& sentence : sentences) {
    const InLanguage in(sentence.language);
    EXPECT_EQ(Said(Acts()[sentence.act]), sentence.said)
        << Acts()[sentence.act].what << " in " << sentence.language;
  }
}

// Every language's rule, as built in, picks the plural form gettext itself picks by the rule in
// that language's catalogue, for every count from 0 to 1000.
TEST(Words, EveryLanguagesPluralRuleIsGettexts) {
  for (const words::built_in::Table& table : words::built_in::kAll) {
    ASSERT_EQ(table.picked.size(), 1001u) << table.language;
    for (unsigned long n = 0; n < table.picked.size(); ++n) {
      if (table.plural(n) != table.picked[n]) {
        ADD_FAILURE() << table.language << " picks form " << table.plural(n) << " for " << n
                      << ", gettext form " << int{table.picked[n]};
        break;
      }
    }
  }
}

// Polish, Russian and Arabic have three, three and six plural forms, which each catalogue's rule
// picks by the number: Polish one for 1, another for 2 to 4 and 22 to 24 (but not 12 to 14), the
// third for the rest; Russian one for 1, 21, 101 (but not 11, 111), another for 2 to 4 and 22 to
// 24, the third for the rest; Arabic one each for 0, 1 and 2, then 3 to 10, 11 to 99 and 100 to
// 102, by the last two digits above 100. Arabic's forms for one and two cells name no number.
TEST(Words, EachLanguagePicksItsPluralForms) {
  struct Form {
    std::string_view language;
    std::vector<unsigned long> counts;
    const char* cells;  // the form of "%d cell" for each count
  };
  const Form forms[] = {
      {"pl", {1}, "%d pole"},
      {"pl", {2, 4, 22, 122}, "%d pola"},
      {"pl", {5, 12, 14, 21, 25, 112}, "%d pól"},
      {"ru", {1, 21, 101}, "%d клетка"},
      {"ru", {2, 4, 22, 104}, "%d клетки"},
      {"ru", {5, 11, 12, 14, 20, 111, 112}, "%d клеток"},
      {"ar", {1}, "خانة واحدة"},
      {"ar", {2}, "خانتان"},
      {"ar", {3, 10, 103, 210}, "%d خانات"},
      {"ar", {0, 11, 99, 111, 100, 102, 200}, "%d خانة"},
  };
  for (const Form& form : forms) {
    const words::Catalogue* catalogue = words::BuiltInCatalogue(form.language);
    ASSERT_NE(catalogue, nullptr) << form.language;
    for (const unsigned long count : form.counts) {
      const char* found = catalogue->Find("%d cell", "%d cells", count);
      ASSERT_NE(found, nullptr) << form.language << ' ' << count;
      EXPECT_EQ(std::string_view(found), form.cells) << form.language << ' ' << count;
    }
  }
  // Arabic's 0, 11 to 99 and 100 to 102 share their words for cells, but are three forms.
  const std::pair<unsigned long, unsigned long> arabic[] = {
      {0, 0},   {1, 1},   {2, 2},   {3, 3},   {10, 3},  {11, 4},  {99, 4},  {100, 5},
      {101, 5}, {102, 5}, {103, 3}, {111, 4}, {199, 4}, {200, 5}, {1000, 5}};
  for (const words::built_in::Table& table : words::built_in::kAll) {
    if (table.language != "ar") continue;
    EXPECT_EQ(table.plural_count, 6);
    for (const auto& [count, form] : arabic)
      EXPECT_EQ(table.plural(count), form) << count;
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
  const std::string said = Said(Acts()[3]);
  words::UseCatalogue(nullptr);
  EXPECT_EQ(said, "To row 2, column 2 from row 1, column 1: Green. Blue to play.");
}

// A template's places are filled by number, in any order and more than once, or in turn where
// they have none; "%%" is a percent sign; anything else after a "%", and a place no text is given
// for, is written as it stands; and a text filled in is not read for places of its own.
TEST(Words, FillPutsEachTextInItsPlace) {
  EXPECT_EQ(words::Fill("%1$s cloned from %2$s to %3$s.", {"Green", "row 1, column 1", "row 2"}),
            "Green cloned from row 1, column 1 to row 2.");
  EXPECT_EQ(words::Fill("%2$s, %1$s, %2$d", {"a", "b"}), "b, a, b");
  EXPECT_EQ(words::Fill("%s has %d", {"blue", "3"}), "blue has 3");
  EXPECT_EQ(words::Fill("%11$s%1$s", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}),
            "ka");
  EXPECT_EQ(words::Fill("100%% %s", {"sure"}), "100% sure");
  EXPECT_EQ(words::Fill("%3$s and %s %s", {"a"}), "%3$s and a %s");
  EXPECT_EQ(words::Fill("%x %1$q %", {"a"}), "%x %1$q %");
  EXPECT_EQ(words::Fill("%1$s %2$s", {"%2$s", "b"}), "%2$s b");
  EXPECT_EQ(words::Fill("", {"a"}), "");
}

// The turn text names the player to move until nobody can move, and then says so.
TEST(Words, TurnTextNeverClaimsATurnThatCannotBePlayed) {
  Game game = Game::NewGame();
  EXPECT_EQ(words::TurnText(game), "Green to play");
  game.SetToMove(Player::Red);
  EXPECT_EQ(words::TurnText(game), "Red to play");
  game = GameFrom({"1123444", "2223444", "3333444", "444o444", "4444444", "1111111", "2222222"},
                  Player::Blue);
  EXPECT_EQ(words::TurnText(game), "Nobody can move: the game is over");
  const InLanguage in("de");
  EXPECT_EQ(words::TurnText(game), "Niemand kann mehr ziehen: Das Spiel ist aus");
  game = GameFrom({".123444", "2223444", "3333444", "444o444", "4444444", "1111111", "2222222"},
                  Player::Purple);
  EXPECT_EQ(words::TurnText(game), "Lila ist am Zug");
}

// A cell's name is its place and what it shows, and a landing cell says whether it clones or
// jumps; the board has a name too. Every name in every language says its place with nothing left
// untranslated; English and a few others word for word.
TEST(Words, CellNamesSayPlaceAndContent) {
  const FrontEnd start;
  FrontEnd picked;
  picked.Click(test_support::kGreenClonesFirst.pawn);
  FrontEnd moved = picked;
  moved.Click(test_support::kGreenClonesFirst.landing);
  struct Name {
    const FrontEnd& front;
    CellIndex cell;
    const char* english;
  };
  const Name names[] = {
      {start, 6, "row 1, column 7: blue pawn"},
      {start, 24, "row 4, column 4: hole"},
      {picked, 0, "row 1, column 1: green pawn"},
      {picked, 8, "row 2, column 2: clone here"},
      {picked, 16, "row 3, column 3: jump here"},
      {picked, 17, "row 3, column 4: empty"},
      {moved, 6, "row 1, column 7: blue pawn, can move"},
  };
  for (const Name& name : names)
    EXPECT_EQ(name.front.CellName(name.cell), name.english) << "cell " << name.cell;
  EXPECT_EQ(words::BoardName(), "Board");

  for (const std::string_view language : Languages()) {
    const InLanguage in(language);
    for (const FrontEnd* front : std::array<const FrontEnd*, 3>{&start, &picked, &moved}) {
      for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        const std::string said = front->CellName(cell);
        EXPECT_TRUE(said.starts_with(words::Place(cell))) << said << " in " << language;
        EXPECT_GT(said.size(), words::Place(cell).size() + 1) << said << " in " << language;
        EXPECT_EQ(said.find('%'), std::string::npos) << said << " in " << language;
      }
    }
    EXPECT_FALSE(words::BoardName().empty()) << language;
    EXPECT_TRUE(in.Missing().empty()) << language << " lacks " << *in.Missing().begin();
  }

  struct Translated {
    std::string_view language;
    const Name& name;
    const char* said;
  };
  const Translated translated[] = {
      {"de", names[6], "Zeile 1, Spalte 7: blauer Stein, kann ziehen"},
      {"de", names[3], "Zeile 2, Spalte 2: hierhin klonen"},
      {"fr", names[1], "ligne 4, colonne 4\u00a0: trou"},
      {"fr", names[4], "ligne 3, colonne 3\u00a0: sauter ici"},
      {"es", names[5], "fila 3, columna 4: vacía"},
      {"es", names[2], "fila 1, columna 1: ficha verde"},
  };
  for (const Translated& t : translated) {
    const InLanguage in(t.language);
    EXPECT_EQ(t.name.front.CellName(t.name.cell), t.said) << t.language;
  }
  const std::pair<std::string_view, const char*> boards[] = {
      {"de", "Spielbrett"}, {"fr", "Plateau"}, {"es", "Tablero"}};
  for (const auto& [language, board] : boards) {
    const InLanguage in(language);
    EXPECT_EQ(words::BoardName(), board) << language;
  }
}

// A browser's language tags find the language built in that they name, with a region or script
// or without, in the script its catalogue is written in (Chinese tags of Traditional script find
// no Simplified); English needs no catalogue, and a language not built in is none. Of a browser's
// preferred languages, the first built in is spoken, English when none is. Arabic, and any other
// language or script written right to left, is known to be.
TEST(Words, LanguageTagsFindTheLanguagesBuiltIn) {
  // The language each tag finds.
  const std::pair<std::string_view, std::vector<std::string_view>> found[] = {
      {"fr", {"fr"}},
      {"de", {"de-AT"}},
      {"es", {"es-419"}},
      {"en", {"en-GB"}},
      {"pt_BR", {"pt-BR", "pt", "PT-br"}},
      {"ja", {"ja", "ja-JP"}},
      {"ru", {"ru-UA"}},
      {"ar", {"ar", "ar-EG"}},
      {"zh_CN", {"zh", "zh-CN", "zh-Hans", "zh-Hans-CN", "zh-SG", "zh-Hans-TW"}},
      {"", {"zh-TW", "zh-Hant", "zh-HK", "zh-Hant-CN", "sv", "frr", ""}},
  };
  for (const auto& [language, tags] : found) {
    for (const std::string_view tag : tags)
      EXPECT_EQ(words::BuiltInLanguage(tag), language) << '"' << tag << '"';
  }
  EXPECT_EQ(words::BuiltInCatalogue("en"), nullptr);
  EXPECT_EQ(words::LanguageTag("pt_BR"), "pt-BR");
  EXPECT_EQ(words::LanguageTag("zh_CN"), "zh-CN");

  const std::pair<std::string_view, std::string_view> first[] = {
      {"sv,fr-CA,de", "fr"}, {"ko,pt-PT,fr", "pt_BR"}, {"en-US,fr", "en"}, {"es", "es"},
      {"sv,zh-TW", "en"},    {"zh-Hant,ja", "ja"},     {"", "en"}};
  for (const auto& [tags, language] : first)
    EXPECT_EQ(words::FirstBuiltInLanguage(tags), language) << '"' << tags << '"';

  for (const std::string_view language : {"ar", "ar-EG", "fa", "he", "az-Arab"})
    EXPECT_TRUE(words::RightToLeft(language)) << language;
  for (const std::string_view language : {"en", "fr", "ja", "zh_CN", "ru", "az-Latn"})
    EXPECT_FALSE(words::RightToLeft(language)) << language;
}

}  // namespace
}  // namespace plimo
