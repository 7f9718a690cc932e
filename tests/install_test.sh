#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installing the built tree gives the program, its application menu entry, its AppStream metadata,
# its manual page and its icon at every size desktops look for, each where desktops, software
# centres and man look for it, and nothing else.
# Usage: install_test.sh CMAKE BUILD_DIR ICON_CHECK ICON_SIZES   (the sizes built, e.g. "16 32")
set -euo pipefail
cmake=$1
build=$2
icon_check=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

read -r -a sizes <<<"${4:-}"
((${#sizes[@]} > 0)) || fail "no icon sizes given"
expected=(bin/plimo share/applications/org.plimo.Plimo.desktop
  share/metainfo/org.plimo.Plimo.metainfo.xml share/man/man6/plimo.6)
for size in "${sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/org.plimo.Plimo.png")
done
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ "$installed" == "$wanted" ]] || fail "installed files differ:"$'\n'"$(diff <(echo "$wanted") <(echo "$installed"))"

[[ -f "$prefix/bin/plimo" && -x "$prefix/bin/plimo" ]] || fail "bin/plimo is not an executable file"

# The AppStream metadata must pass AppStream's own validator, and a software centre's catalogue
# composed from this install must list the game, launched from the installed entry and shown with
# the installed icon; appstream_check.sh says which of the tools' remarks are let through.
here=$(dirname "$0")
bash "$here/appstream_check.sh" validate "$prefix/share/metainfo/org.plimo.Plimo.metainfo.xml" ||
  exit 1
catalogue=$scratch/catalogue
said=$(appstreamcli compose --no-net --no-color --print-report=full --origin=plimo --prefix=/ \
  --result-root="$catalogue" --data-dir="$catalogue/data" --icons-dir="$catalogue/icons" \
  --hints-dir="$catalogue/hints" "$prefix" 2>&1) || fail "appstreamcli compose failed:"$'\n'"$said"
bash "$here/appstream_check.sh" hints "$catalogue/hints/plimo.hints.yaml" ||
  fail "appstreamcli compose said:"$'\n'"$said"
zcat "$catalogue/data/plimo.xml.gz" >"$scratch/catalogue.xml" ||
  fail "appstreamcli compose wrote no catalogue data/plimo.xml.gz; it said:"$'\n'"$said"
listed=$(perl "$here/appstream_report.pl" catalogue "$scratch/catalogue.xml" org.plimo.Plimo) ||
  fail "cannot find the game in the composed catalogue:"$'\n'"$(cat "$scratch/catalogue.xml")"
declare -A component
while IFS= read -r line; do component[${line%%=*}]=${line#*=}; done <<<"$listed"
[[ "${component[type]}" == desktop-application ]] ||
  fail "the catalogue lists the game as '${component[type]}', not a desktop-application"
[[ "${component[launchable]}" == org.plimo.Plimo.desktop ]] ||
  fail "the catalogue launches the game from '${component[launchable]}', not its entry"
[[ "${component[binary]}" == plimo ]] ||
  fail "the catalogue names the program '${component[binary]}', not plimo"
# The composer keeps a copy of the icon for the catalogue in a format of its choosing.
icon=${component[icon-64x64]:-}
[[ "$icon" =~ ^org\.plimo\.Plimo\.[a-z]+$ && -s "$catalogue/icons/64x64/$icon" ]] ||
  fail "the catalogue shows no 64 x 64 copy of the installed icon ('$icon'):"$'\n'"$listed"

# The manual page is indexed under the program's name and reads without a warning from man.
manual=$prefix/share/man/man6/plimo.6
whatis=$(lexgrog "$manual") || fail "lexgrog finds no NAME line in plimo.6"
[[ "$whatis" == *'"plimo - '* ]] || fail "plimo.6 is indexed as $whatis"
remarks=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" \
  2>&1 >/dev/null) || fail "man cannot format plimo.6: $remarks"
[[ -z "$remarks" ]] || fail "man warns about plimo.6: $remarks"

# The entry must pass the desktop's own checker without a single remark, start the installed
# program by name, and name the installed icon.
entry=$prefix/share/applications/org.plimo.Plimo.desktop
remarks=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed: $remarks"
[[ -z "$remarks" ]] || fail "desktop-file-validate: $remarks"
key() { sed -n "s/^$1=//p" "$entry"; }
[[ "$(key Name)" == Plimo ]] || fail "Name is '$(key Name)'"
[[ "$(key Exec)" == plimo ]] || fail "Exec is '$(key Exec)', not the installed program"
[[ "$(key Icon)" == org.plimo.Plimo ]] || fail "Icon is '$(key Icon)', not the installed icon"
[[ "$(key StartupWMClass)" == plimo ]] || fail "StartupWMClass is '$(key StartupWMClass)', not plimo"
[[ "$(key Terminal)" == false ]] || fail "Terminal is '$(key Terminal)'"

# Each icon is a PNG of its directory's size showing the green pawn cut out of its square: an
# opaque green middle, and fully transparent corners for the desktop to shape it by.
for size in "${sizes[@]}"; do
  problem=$("$icon_check" "$prefix/share/icons/hicolor/${size}x${size}/apps/org.plimo.Plimo.png" \
    "$size" 2>&1) || fail "$problem"
done
echo "installed: ${#expected[@]} files"
