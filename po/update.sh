#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes the templates from the sources and brings every catalogue up to date with them, as
# translators expect before they start: po/plimo.pot holds the words the game says, its menu entry
# and its software-centre listing, with po/LL.po for each language in po/LINGUAS; po/man/ holds
# the manual page's, kept by po4a from po/man/po4a.cfg. The build only compiles what is here.
# With --check (the test) it changes nothing, and fails unless the templates are those the sources
# make, every catalogue is well formed (msgfmt --check, i18nspector without an error), and the
# game's own catalogues translate all of their template. A manual page whose English has changed
# since its translation is only reported: po4a keeps its untranslated paragraphs in English until
# translators catch up, as long as four fifths of it are translated.
# Usage: bash po/update.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
[[ "${1:-}" == --check ]] && check=true
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The template of the game's own words: those marked in C++ with the words module's marks alone,
# then the menu entry's and the listing's, whose translatable keys and elements xgettext knows.
template=$scratch/plimo.pot
xgettext=(xgettext --package-name=plimo --package-version=1.0 --from-code=UTF-8
  --msgid-bugs-address=plimo@plimo.invalid --copyright-holder="The Plimo developers"
  --add-comments=TRANSLATORS --sort-by-file --add-location=file --output="$template")
"${xgettext[@]}" --keyword --keyword=T --keyword=Tc:1c,2 --keyword=Tn:1,2 \
  --keyword=N --keyword=Nc:1c,2 frontend/words.cpp
"${xgettext[@]}" --join-existing app/org.plimo.Plimo.desktop app/org.plimo.Plimo.metainfo.xml
# The manual page's template, as po4a makes it from the configuration, written aside.
mkdir -p "$scratch"/po/man
po4a --force --no-translations --srcdir "$PWD" --destdir "$scratch" po/man/po4a.cfg >/dev/null
man_template=$scratch/po/man/plimo.6.pot

languages=$(grep -v '^#' po/LINGUAS)
if ! $check; then
  cp "$template" po/plimo.pot
  for language in $languages; do
    msgmerge --quiet --update --backup=none --previous --add-location=file po/"$language".po po/plimo.pot
  done
  po4a --force --no-translations --package-name plimo --package-version 1.0 \
    --copyright-holder "The Plimo developers" --msgid-bugs-address plimo@plimo.invalid \
    --msgmerge-opt --add-location=file po/man/po4a.cfg
  # The templates say what they are in place of the tools' placeholder title.
  sed -i -e '1,2c\# SPDX-License-Identifier: MIT\n# The words of Plimo, to be translated: made by po/update.sh from the sources.' \
    po/plimo.pot
  sed -i -e '1,2c\# SPDX-License-Identifier: MIT\n# The manual page of Plimo, to be translated: made by po/update.sh with po4a.' \
    po/man/plimo.6.pot
  exit 0
fi

# The templates hold the messages the sources have, no more and no fewer.
same_messages() {
  msgcmp --use-untranslated "$1" "$2" 2>/dev/null && msgcmp --use-untranslated "$2" "$1" 2>/dev/null ||
    fail "$2 is not what the sources make: run bash po/update.sh"$'\n'"$(msgcmp --use-untranslated "$1" "$2" 2>&1; msgcmp --use-untranslated "$2" "$1" 2>&1)"
}
same_messages "$template" po/plimo.pot
same_messages "$man_template" po/man/plimo.6.pot

# Each catalogue: well formed, every message of its template translated and none fuzzy (or, for
# the manual page, how many are not), and no error from i18nspector.
for language in $languages; do
  for catalogue in po/"$language".po po/man/"$language".po; do
    said=$(msgfmt --check --output-file=/dev/null "$catalogue" 2>&1) ||
      fail "msgfmt --check $catalogue: $said"
  done
  said=$(msgcmp po/"$language".po po/plimo.pot 2>&1) ||
    fail "po/$language.po does not translate all of po/plimo.pot: $said"
  [[ -z "$(msgattrib --only-fuzzy po/"$language".po)" ]] || fail "po/$language.po has fuzzy messages"
  said=$(msgcmp po/man/"$language".po po/man/plimo.6.pot 2>&1) ||
    echo "po/man/$language.po: the manual page is not wholly translated: $said"
done
said=$(i18nspector po/*.po po/*.pot po/man/*.po po/man/*.pot)
errors=$(grep '^E:' <<<"$said" || true)
[[ -z "$errors" ]] || fail "i18nspector:"$'\n'"$errors"
echo "catalogues: $(wc -w <<<"$languages") languages, complete and well formed"
