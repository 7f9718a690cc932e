// SPDX-License-Identifier: MIT
// How a fuzz input plays a game on the front end, for the click fuzzer and for the replay that
// shows the native and the WebAssembly builds end every input alike: two bytes at a time, each pair
// a little-endian 16-bit step, 0x7FFF a timer tick and any other value a click on that signed cell
// index, on the board (0..48) or far off it; a trailing odd byte is ignored. Header-only, so that
// the WebAssembly replay needs nothing else of the test support.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "front_end.h"

namespace plimo::test_support {

// One step of a fuzz input: a timer tick, or a click on `cell`.
struct FuzzStep {
  bool tick = false;
  std::int16_t cell = 0;
};

inline std::vector<FuzzStep> FuzzSteps(std::span<const std::uint8_t> data) {
  constexpr std::uint16_t kTick = 0x7FFF;
  std::vector<FuzzStep> steps;
  steps.reserve(data.size() / 2);
  for (std::size_t at = 0; at + 1 < data.size(); at += 2) {
    const auto raw = static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
    steps.push_back({raw == kTick, static_cast<std::int16_t>(raw)});
  }
  return steps;
}

// Plays one step on `front`, and returns what it says of a click.
inline Outcome Play(FrontEnd& front, FuzzStep step) {
  if (step.tick) {
    front.Tick();
    return {};
  }
  return front.Click(step.cell);
}

}  // namespace plimo::test_support
