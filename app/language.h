// SPDX-License-Identifier: MIT
// The player's language on the desktop: gettext, from the C library, picks the catalogue as every
// gettext program does (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), and the front end says its words
// from it; Qt's default locale follows the catalogue's language (English without one), so that
// the program tells screen readers over AT-SPI which language its words are in, and so which
// voice to read them with.
#pragma once

namespace plimo {

// Once the application object exists: the catalogues are found from the program's own folder, the
// same relative path in the build as once installed.
void UsePlayersLanguage();

}  // namespace plimo
