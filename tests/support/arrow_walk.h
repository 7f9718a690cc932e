// SPDX-License-Identifier: MIT
// The arrow keys that walk the keyboard cursor from one cell to another, as the tests that play by
// keys press them in the front end, the window and the page: across first, then up or down, each
// key by the name a browser gives it, which the one key table (keys.h) reads.
#pragma once

#include <cstdlib>
#include <string_view>
#include <vector>

#include "game.h"

namespace plimo::test_support {

inline std::vector<std::string_view> ArrowWalk(CellIndex from, CellIndex to) {
  const int across = ColumnOf(to) - ColumnOf(from);
  const int down = RowOf(to) - RowOf(from);
  std::vector<std::string_view> keys;
  keys.insert(keys.end(), static_cast<std::size_t>(std::abs(across)),
              across < 0 ? "ArrowLeft" : "ArrowRight");
  keys.insert(keys.end(), static_cast<std::size_t>(std::abs(down)),
              down < 0 ? "ArrowUp" : "ArrowDown");
  return keys;
}

}  // namespace plimo::test_support
