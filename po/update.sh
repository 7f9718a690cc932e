#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes the template po/plimo.pot from the sources (the words the game says, its menu entry and
# its software-centre listing) and brings every catalogue in po/LINGUAS up to date with it, as
# translators expect before they start; the manual page's template and catalogues, in po/man/, are
# brought up to date by po4a from po/man/po4a.cfg. The build runs neither: it only compiles what
# is here. Usage: bash po/update.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# The words the game says, marked in C++ with the words module's own marks alone; then the menu
# entry and the listing, whose translatable keys and elements xgettext knows by itself.
xgettext=(xgettext --package-name=plimo --package-version=1.0 --from-code=UTF-8
  --msgid-bugs-address=plimo@plimo.invalid --copyright-holder="The Plimo developers"
  --add-comments=TRANSLATORS --sort-by-file --output=po/plimo.pot)
"${xgettext[@]}" --keyword --keyword=T --keyword=Tc:1c,2 --keyword=Tn:1,2 --keyword=N_ \
  frontend/words.cpp game/palette.h
"${xgettext[@]}" --join-existing app/org.plimo.Plimo.desktop app/org.plimo.Plimo.metainfo.xml
for language in $(grep -v '^#' po/LINGUAS); do
  msgmerge --quiet --update --backup=none --previous po/"$language".po po/plimo.pot
done
po4a --no-translations po/man/po4a.cfg
