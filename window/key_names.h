// SPDX-License-Identifier: MIT
// The toolkit's keys by the names a browser gives them, for the keys the board may answer to, so
// that the window looks up what a key does in the one key table (keys.h) and whatever drives the
// window by those names (the tests, the browser edition's check) types the same keys.
#pragma once

#include <Qt>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "keys.h"

namespace plimo {

struct QtKeyName {
  Qt::Key key;
  std::string_view name;
};

// Each name's first key is the one typed for it; Backtab is what Qt makes of Shift+Tab.
inline constexpr std::array<QtKeyName, 9> kQtKeyNames{{
    {Qt::Key_Left, "ArrowLeft"},
    {Qt::Key_Right, "ArrowRight"},
    {Qt::Key_Up, "ArrowUp"},
    {Qt::Key_Down, "ArrowDown"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backtab, "Tab"},
    {Qt::Key_Space, " "},
    {Qt::Key_Return, "Enter"},
    {Qt::Key_Enter, "Enter"},
}};

// The name of a key the window hears, empty for one the board never answers to.
constexpr std::string_view KeyName(int key) {
  for (const QtKeyName& named : kQtKeyNames) {
    if (named.key == key) return named.name;
  }
  return {};
}

// The key to type for a name, if the board answers to one of that name.
constexpr std::optional<Qt::Key> QtKey(std::string_view name) {
  for (const QtKeyName& named : kQtKeyNames) {
    if (named.name == name) return named.key;
  }
  return std::nullopt;
}

// Every key the board answers to is one the window hears, under the same name.
static_assert(std::ranges::all_of(kKeyBindings, [](const KeyBinding& binding) {
  const std::optional<Qt::Key> key = QtKey(binding.name);
  return key && KeyName(*key) == binding.name;
}));

}  // namespace plimo
