// SPDX-License-Identifier: MIT
// The window as the window tests drive its blink: stopped before the event loop first runs, and
// ticked by the test itself, so that nothing they compare depends on how fast the machine runs.
#pragma once

#include <QMetaObject>
#include <memory>

#include "plimo_main.h"

namespace plimo::test_support {

// One tick of the window's blink timer, as the timer gives it.
inline bool Tick(PlimoMain& window) {
  return QMetaObject::invokeMethod(&window.BlinkTimer(), "timeout", Qt::DirectConnection);
}

// A window whose blink stands still until a test ticks it. Its timer is stopped before the event
// loop first runs, so it never ticks: a running timer would tick whenever the machine is slow
// enough, between any two looks at the game, and the game's state includes the blink.
inline std::unique_ptr<PlimoMain> StillWindow() {
  auto window = std::make_unique<PlimoMain>();
  window->BlinkTimer().stop();
  return window;
}

}  // namespace plimo::test_support
