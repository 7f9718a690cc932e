// SPDX-License-Identifier: MIT
// The game's application icon: the green pawn picture standing on its own, transparent outside
// its ring, painted afresh at each size rather than scaled from another. tools/make_icons writes
// the files installed into the desktop's icon theme; the window carries the same picture at the
// few sizes window managers draw, each painted only when first asked for so that showing the
// window never waits on it.
#pragma once

#include <QIcon>
#include <QImage>
#include <array>

namespace plimo {

// The sizes, in pixels, the window offers its icon at: what window managers and task bars draw
// from a window's own icon (title bars 16 to 24, panels 22 to 48, window switchers up to 64).
// Anything larger, such as a menu or a software centre, uses the installed theme icon instead.
inline constexpr std::array<int, 6> kWindowIconSizes = {16, 22, 24, 32, 48, 64};

// The icon as a `side` x `side` image with an alpha channel, painted at that size.
QImage RenderAppIcon(int side);

// The window's icon at the sizes in kWindowIconSizes. Nothing is painted until a size is asked
// for; each size is painted then, once, and kept.
QIcon AppIcon();

}  // namespace plimo
