// SPDX-License-Identifier: MIT
// Looking messages up in the built-in tables, as gettext would in its catalogues.
#include "built_in_catalogues.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <vector>

namespace plimo::words {
namespace {

class TableCatalogue final : public Catalogue {
 public:
  explicit TableCatalogue(const built_in::Table& table) : table_(&table) {}
  std::string_view language() const { return table_->language; }

  const char* Find(const char* id, const char* plural_id, unsigned long count) const override {
    const std::span<const built_in::Message> messages = table_->messages;
    const std::string_view key(id);
    const auto found = std::lower_bound(
        messages.begin(), messages.end(), key,
        [](const built_in::Message& message, std::string_view k) { return message.key < k; });
    if (found == messages.end() || found->key != key) return nullptr;
    const unsigned long form = plural_id ? table_->plural(count) : 0;
    if (form >= static_cast<unsigned long>(found->count)) return nullptr;
    const char* text = found->forms;
    for (unsigned long i = 0; i < form; ++i)
      text += std::strlen(text) + 1;
    return text;
  }

 private:
  const built_in::Table* table_;
};

const std::vector<TableCatalogue>& Catalogues() {
  static const std::vector<TableCatalogue> catalogues(built_in::kAll.begin(), built_in::kAll.end());
  return catalogues;
}

// Whether two tags or names are the same, whatever their letters' case and "-" or "_".
bool Same(std::string_view a, std::string_view b) {
  const auto fold = [](char c) {
    return c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return fold(x) == fold(y); });
}

// A language tag's or catalogue name's parts: "zh-Hant-TW" is zh, Hant and TW, "pt_BR" pt and
// BR; a script is four letters, a region two letters or three digits.
struct Parts {
  std::string_view language, script, region;
};
Parts Subtags(std::string_view tag) {
  tag = tag.substr(0, tag.find('@'));  // gettext's modifier, as in "sr@latin"
  Parts parts;
  for (int i = 0; !tag.empty(); ++i) {
    const std::size_t end = tag.find_first_of("-_");
    const std::string_view part = tag.substr(0, end);
    tag.remove_prefix(end == std::string_view::npos ? tag.size() : end + 1);
    const bool letters = std::all_of(part.begin(), part.end(), [](char c) {
      return std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
    if (i == 0) {
      parts.language = part;
    } else if (parts.script.empty() && parts.region.empty() && part.size() == 4 && letters) {
      parts.script = part;
    } else if (parts.region.empty() &&
               ((part.size() == 2 && letters) || (part.size() == 3 && !letters))) {
      parts.region = part;
    }
  }
  return parts;
}

// The script a tag or name is written in, where its language is written in more than one and
// the built-in catalogues tell them apart: Chinese is Simplified ("Hans") unless the tag names
// Traditional or a region that writes it ("Hant": Taiwan, Hong Kong, Macau). Empty for the rest.
std::string_view Script(std::string_view tag) {
  const Parts parts = Subtags(tag);
  if (!Same(parts.language, "zh")) return {};
  if (!parts.script.empty()) return parts.script;
  for (const std::string_view traditional : {"TW", "HK", "MO"}) {
    if (Same(parts.region, traditional)) return "Hant";
  }
  return "Hans";
}

// The scripts written right to left, and the languages written in one of them unless their tag
// names another script.
constexpr std::string_view kRightToLeftScripts[] = {"Adlm", "Arab", "Hebr", "Nkoo",
                                                    "Rohg", "Syrc", "Thaa"};
constexpr std::string_view kRightToLeftLanguages[] = {"ar", "arc", "ckb", "dv", "fa", "he", "iw",
                                                      "ks", "ps",  "sd",  "ug", "ur", "yi"};

}  // namespace

std::string_view BuiltInLanguage(std::string_view tag) {
  // A catalogue is named as gettext names it, "fr" or "pt_BR"; a browser's tag is "pt-BR" or
  // "pt". A tag finds the catalogue of its own language and region first, then one of its
  // language written in the same script, so that "pt" and "pt-PT" find "pt_BR" when it is the
  // only Portuguese built in, and "zh", "zh-SG" and "zh-Hans" find "zh_CN", while "zh-TW" and
  // "zh-Hant", written in the other script, find none.
  const std::string_view language = Subtags(tag).language;
  if (Same(language, "en")) return "en";
  const std::string_view script = Script(tag);
  std::string_view found;
  for (const TableCatalogue& catalogue : Catalogues()) {
    if (Same(catalogue.language(), tag)) return catalogue.language();
    if (found.empty() && Same(Subtags(catalogue.language()).language, language) &&
        Same(Script(catalogue.language()), script))
      found = catalogue.language();
  }
  return found;
}

std::string LanguageTag(std::string_view language) {
  std::string tag(language);
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

bool RightToLeft(std::string_view language) {
  const Parts parts = Subtags(language);
  if (!parts.script.empty()) {
    return std::any_of(std::begin(kRightToLeftScripts), std::end(kRightToLeftScripts),
                       [&](std::string_view script) { return Same(script, parts.script); });
  }
  return std::any_of(std::begin(kRightToLeftLanguages), std::end(kRightToLeftLanguages),
                     [&](std::string_view name) { return Same(name, parts.language); });
}

std::string_view FirstBuiltInLanguage(std::string_view tags) {
  while (!tags.empty()) {
    const std::size_t comma = tags.find(',');
    if (const std::string_view language = BuiltInLanguage(tags.substr(0, comma)); !language.empty())
      return language;
    tags.remove_prefix(comma == std::string_view::npos ? tags.size() : comma + 1);
  }
  return "en";
}

const Catalogue* BuiltInCatalogue(std::string_view language) {
  for (const TableCatalogue& catalogue : Catalogues()) {
    if (catalogue.language() == language) return &catalogue;
  }
  return nullptr;
}

}  // namespace plimo::words
