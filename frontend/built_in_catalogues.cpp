// SPDX-License-Identifier: MIT
// Looking messages up in the built-in tables, as gettext would in its catalogues.
#include "built_in_catalogues.h"

#include <algorithm>
#include <cctype>
#include <cstring>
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

}  // namespace

std::string_view BuiltInLanguage(std::string_view tag) {
  // A catalogue is named as gettext names it, "fr" or "pt_BR"; a browser's tag is "pt-BR" or
  // "pt". A tag finds the catalogue of its own language and region first, then one of its
  // language, so that "pt" and "pt-PT" find "pt_BR" when it is the only Portuguese built in.
  const auto primary = [](std::string_view name) {
    return name.substr(0, name.find_first_of("-_"));
  };
  const auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             const auto fold = [](char c) {
               return c == '_' ? '-'
                               : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
             };
             return fold(x) == fold(y);
           });
  };
  const std::string_view language = primary(tag);
  if (same(language, "en")) return "en";
  std::string_view found;
  for (const TableCatalogue& catalogue : Catalogues()) {
    if (same(catalogue.language(), tag)) return catalogue.language();
    if (found.empty() && same(primary(catalogue.language()), language))
      found = catalogue.language();
  }
  return found;
}

std::string LanguageTag(std::string_view language) {
  std::string tag(language);
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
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
