#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes the templates from the sources and brings every catalogue up to date with them, as
# translators expect before they start: po/plimo.pot holds the words the game says, its menu entry
# and its software-centre listing, with po/LL.po for each language in po/LINGUAS. The build only compiles what is here.
# With --check (the test) it changes nothing, and fails unless the templates are those the sources
# make, and every catalogue is well formed (msgfmt --check, i18nspector without an error) and
# translates all of its template.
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
"${xgettext[@]}" --keyword --keyword=T --keyword=Tc:1c,2 --keyword=Tn:1,2 --keyword=N_ \
  frontend/words.cpp game/palette.h
"${xgettext[@]}" --join-existing app/org.plimo.Plimo.desktop app/org.plimo.Plimo.metainfo.xml

languages=$(grep -v '^#' po/LINGUAS)
if ! $check; then
  sed -i -e '1,2c\# SPDX-License-Identifier: MIT\n# The words of Plimo, to be translated: made by po/update.sh from the sources.' \
    -e 's/^# Copyright (C) YEAR /# Copyright (C) 2026 /' "$template"
  cp "$template" po/plimo.pot
  for language in $languages; do
    msgmerge --quiet --update --backup=none --previous --add-location=file po/"$language".po po/plimo.pot
  done
  exit 0
fi

# The templates hold the messages the sources have, no more and no fewer.
same_messages() {
  msgcmp --use-untranslated "$1" "$2" 2>/dev/null && msgcmp --use-untranslated "$2" "$1" 2>/dev/null ||
    fail "$2 is not what the sources make: run bash po/update.sh"$'\n'"$(msgcmp --use-untranslated "$1" "$2" 2>&1; msgcmp --use-untranslated "$2" "$1" 2>&1)"
}
same_messages "$template" po/plimo.pot

# Each catalogue: well formed, every message of its template translated and none fuzzy, and no
# error from i18nspector.
catalogues=()
for language in $languages; do
  catalogues+=(po/"$language".po:po/plimo.pot)
done
for pair in "${catalogues[@]}"; do
  catalogue=${pair%%:*}
  said=$(msgfmt --check --output-file=/dev/null "$catalogue" 2>&1) || fail "msgfmt --check $catalogue: $said"
  said=$(msgcmp "$catalogue" "${pair#*:}" 2>&1) || fail "$catalogue does not translate all of ${pair#*:}: $said"
  [[ -z "$(msgattrib --only-fuzzy "$catalogue")" ]] || fail "$catalogue has fuzzy messages"
done
said=$(i18nspector po/*.po po/*.pot)
errors=$(grep '^E:' <<<"$said" || true)
[[ -z "$errors" ]] || fail "i18nspector:"$'\n'"$errors"
echo "catalogues: $(wc -w <<<"$languages") languages, complete and well formed"
