// SPDX-License-Identifier: MIT
// The keys the board answers to, in one table for the window and the page: each key by the name a
// browser gives it (KeyboardEvent.key: "ArrowLeft", "Enter", " ", "Tab"), with what it does alone
// and with Shift held. The page hands over the names it hears; the window names its toolkit's keys
// the same way and looks them up here.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace plimo {

// What a key does on the board: the arrows, the next and previous cell by index (Tab and
// Shift+Tab in the window), and acting on the cursor's cell as a click would.
enum class Key { Left, Right, Up, Down, Next, Previous, Activate };

// A key by name, and what it does alone and with Shift; none where the board leaves it alone.
struct KeyBinding {
  std::string_view name;
  std::optional<Key> alone;
  std::optional<Key> shifted;
};

inline constexpr std::array<KeyBinding, 7> kKeyBindings{{
    {"ArrowLeft", Key::Left, std::nullopt},
    {"ArrowRight", Key::Right, std::nullopt},
    {"ArrowUp", Key::Up, std::nullopt},
    {"ArrowDown", Key::Down, std::nullopt},
    {"Tab", Key::Next, Key::Previous},
    {" ", Key::Activate, std::nullopt},
    {"Enter", Key::Activate, std::nullopt},
}};

// The modifier keys held with a key.
struct Held {
  bool shift = false;
  // Ctrl, Alt or Meta: a key held with one of them is a shortcut of the desktop's or the
  // browser's, never the board's.
  bool command = false;
};

// Where Tab goes: in the window the board is the only stop, so Tab and Shift+Tab walk its cells;
// on a page they go on to the page's other stops, and the board is one of them.
enum class TabKey { WalksCells, LeavesBoard };

// The board's key for a key named as above, if the board takes it.
constexpr std::optional<Key> BoardKey(std::string_view name, Held held, TabKey tab) {
  if (held.command || (name == "Tab" && tab == TabKey::LeavesBoard)) return std::nullopt;
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.name == name) return held.shift ? binding.shifted : binding.alone;
  }
  return std::nullopt;
}

}  // namespace plimo
