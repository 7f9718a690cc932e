// SPDX-License-Identifier: MIT
// The catalogues built into the program as tables, for a front end without gettext (the browser
// page): made at build time from the same catalogues the desktop's gettext reads (po/), and
// chosen by a browser's language tags.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "words.h"

namespace plimo::words {
namespace built_in {

// A message's key, as Catalogue::Find is given it, and its forms, one after the other, each
// ending with a NUL byte; one form, or one per plural form.
struct Message {
  const char* key;
  const char* forms;
  int count;
};

struct Table {
  std::string_view language;                 // "fr"
  std::span<const Message> messages;         // sorted by key
  unsigned long (*plural)(unsigned long n);  // the plural form for n
  int plural_count;
  // The form gettext's own reading of the catalogue's rule picks for each count from 0 on, for
  // the tests to hold `plural` against; empty in the page.
  std::span<const unsigned char> picked;
};

// Every language built in, from the generated tables.
extern const std::span<const Table> kAll;

}  // namespace built_in

// The language spoken for a language tag such as a browser gives ("fr-CA", "de", "en-GB", "pt",
// "zh-Hans"): the code of a language built in ("pt_BR" for "pt-BR" and for "pt", "zh_CN" for "zh"
// and "zh-Hans"), "en" for English, or empty for one that is neither, and for a tag whose script
// no catalogue of its language is written in ("zh-TW", "zh-Hant"): English is better understood
// than the wrong script.
std::string_view BuiltInLanguage(std::string_view tag);

// A language's code as a tag for the page's <html lang>: "pt_BR" is "pt-BR".
std::string LanguageTag(std::string_view language);

// Whether a language ("ar", "fa", "az-Arab") is written right to left.
bool RightToLeft(std::string_view language);

// The language to speak for a browser's preferred languages, given as its language tags in order
// of preference, separated by commas ("pt-BR,fr-CA,fr"): the first one built in, English
// included, and English when none is.
std::string_view FirstBuiltInLanguage(std::string_view tags);

// The catalogue of a language built in ("fr"); nullptr for English and for any other.
const Catalogue* BuiltInCatalogue(std::string_view language);

}  // namespace plimo::words
