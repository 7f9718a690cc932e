// SPDX-License-Identifier: MIT
// The front end's catalogue backed by the C library's gettext, in the text domain "plimo".
#include "language.h"

#include <libintl.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QString>
#include <clocale>

#include "words.h"

namespace plimo {
namespace {

constexpr const char* kDomain = "plimo";

class GettextCatalogue final : public words::Catalogue {
 public:
  const char* Find(const char* id, const char* plural_id, unsigned long count) const override {
    const char* found =
        plural_id ? dngettext(kDomain, id, plural_id, count) : dgettext(kDomain, id);
    // gettext hands back the English it was given when it has no translation.
    return found == id || found == plural_id ? nullptr : found;
  }
};

// The language of the catalogue gettext chose, from its header's Language field, which gettext
// gives for the empty message; empty when it chose none.
QString CatalogueLanguage() {
  const QString header = QString::fromUtf8(dgettext(kDomain, ""));
  for (const QString& line : header.split(u'\n')) {
    if (line.startsWith(u"Language:")) return line.mid(9).trimmed();
  }
  return {};
}

}  // namespace

void UsePlayersLanguage() {
  std::setlocale(LC_ALL, "");
  const QString folder = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral(PLIMO_LOCALE_FROM_PROGRAM));
  bindtextdomain(kDomain, QDir::cleanPath(folder).toLocal8Bit().constData());
  bind_textdomain_codeset(kDomain, "UTF-8");
  static const GettextCatalogue catalogue;
  words::UseCatalogue(&catalogue);
  // Without a catalogue the words are English, whatever language Qt reads from the environment.
  const QString language = CatalogueLanguage();
  QLocale::setDefault(language.isEmpty() ? QLocale(QLocale::English) : QLocale(language));
}

}  // namespace plimo
