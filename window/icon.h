// SPDX-License-Identifier: MIT
// The game's application icon: the green pawn picture, painted afresh at each size a desktop asks
// for, so the window's title bar, the task switcher and the application menu all show the same
// crisp picture. The window uses the icon directly; tools/make_icons writes the files that get
// installed.
#pragma once

#include <QIcon>
#include <QImage>
#include <array>

namespace plimo {

// The square sizes, in pixels, that desktops look for in an icon theme; the installed icon files
// are rendered at these same sizes.
inline constexpr std::array<int, 7> kAppIconSizes = {16, 24, 32, 48, 64, 128, 256};

// The icon as a `side` x `side` image, painted at that size rather than scaled from another.
QImage RenderAppIcon(int side);

// The icon at every size in kAppIconSizes.
QIcon AppIcon();

}  // namespace plimo
