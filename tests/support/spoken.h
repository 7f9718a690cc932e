// SPDX-License-Identifier: MIT
// The lines that print what a screen reader should hear of the front end, tab-separated for the
// tests that read them (spoken_words for the screen-reader tests and the manual page's examples,
// web_check for the page's): the cells' names, whose turn it is, and what an act gave.
#pragma once

#include <ostream>
#include <string_view>

#include "front_end.h"
#include "words.h"

namespace plimo::test_support {

// `head` and the 49 cell names, each after a tab; with no head, the names alone.
inline void PrintNames(std::ostream& out, const FrontEnd& front, std::string_view head) {
  out << head;
  for (CellIndex cell = 0; cell < kCellCount; ++cell)
    out << (cell > 0 || !head.empty() ? "\t" : "") << front.CellName(cell);
  out << '\n';
}

// "turn" and whose turn it is.
inline void PrintTurn(std::ostream& out, const FrontEnd& front) {
  out << "turn\t" << words::TurnText(front.game()) << '\n';
}

// `head`, the act, the name of the cell that has the cursor after it and the message it gave.
inline void PrintAct(std::ostream& out, std::string_view head, std::string_view act,
                     const FrontEnd& front, const Outcome& outcome) {
  out << head << '\t' << act << '\t' << front.CellName(front.Cursor()) << '\t' << outcome.message
      << '\n';
}

}  // namespace plimo::test_support
