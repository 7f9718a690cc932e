// SPDX-License-Identifier: MIT
// Writes what the page's HTML must say before any of its script runs, from the front end itself,
// into the file given as its argument: the background colour behind the squares, "#rrggbb", which
// the browser shows round the page as its theme and the installed app as its splash. Built for
// node and run at build time, so that the page needs no compiler but emscripten's.
// Usage: node page_facts.js OUTPUT
#include <cstdio>

#include "front_end.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: page_facts OUTPUT\n", stderr);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fprintf(out, "#%06x\n", static_cast<unsigned>(plimo::kBackground)) > 0;
  return std::fclose(out) == 0 && written ? 0 : 1;
}
