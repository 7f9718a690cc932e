#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's installed files under ROOT/usr as desktops, software centres and man meet them: the
# application menu entry passes desktop-file-validate without a remark and starts the installed
# program from a player's PATH; the AppStream metadata passes AppStream's validator, and a
# software centre's catalogue composed from the install lists the game, launched from its entry
# and shown with its icon; the manual page is indexed under the program's name and formats
# without a warning. The install test runs it on an install into a scratch root, the package's
# autopkgtest on the system it installed the package in (ROOT /).
# What AppStream's tools say is read from their machine-readable reports (appstream_report.pl),
# never from the text they print for people, so it holds whatever the release's AppStream.
# Usage: installed_check.sh ROOT
set -euo pipefail
[[ $# -eq 1 && -d "$1" ]] || { echo "usage: installed_check.sh ROOT" >&2; exit 2; }
root=${1%/}
usr=$root/usr
reader=$(dirname "$0")/appstream_report.pl
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The entry: no remark from the desktop's own checker, the name, the installed icon, the window
# class the program's window carries, and a command found on a player's PATH within ROOT.
entry=$usr/share/applications/org.plimo.Plimo.desktop
remarks=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $remarks"
[[ -z "$remarks" ]] || fail "desktop-file-validate: $remarks"
key() { sed -n "s/^$1=//p" "$entry"; }
[[ "$(key Name)" == Plimo ]] || fail "Name is '$(key Name)'"
[[ "$(key Icon)" == org.plimo.Plimo ]] || fail "Icon is '$(key Icon)', not the installed icon"
[[ "$(key StartupWMClass)" == plimo ]] || fail "StartupWMClass is '$(key StartupWMClass)'"
[[ "$(key Terminal)" == false ]] || fail "Terminal is '$(key Terminal)'"
program=$(PATH=$usr/bin:$usr/games command -v "$(key Exec)") && [[ "$program" == "$usr"/* ]] ||
  fail "the entry starts '$(key Exec)', which is no program on a player's PATH in $usr"
echo "the menu entry: valid, starts $program"

# AppStream's remarks let through, and no others:
# - url-homepage-missing: the project has no public home page yet, and no address that does not
#   exist may stand in for one; a <url type="homepage"> goes in once it has one.
# - unknown-tag, about "developer": validators from before the <developer> block know only the
#   <developer_name> it replaced, which software centres today read from the block and newer
#   validators report as deprecated, so no one file is silent on both; the block is written.
# Pedantic hints are left aside, as the validator's --strict does: the one given is about the
# capitals in the id org.plimo.Plimo, the id desktops and compositors know the game by. An
# error is never let through.
judge() {
  local what=$1 severity tag hint remark unwanted="" allowed=""
  while read -r severity tag hint; do
    [[ -n "$severity" ]] || continue
    remark="$severity $tag${hint:+ $hint}"
    case "$remark" in
      error\ *) unwanted+="$remark"$'\n' ;;
      pedantic\ *) ;;
      *" url-homepage-missing" | *" url-homepage-missing "* | *" unknown-tag developer")
        allowed+="$remark; "
        ;;
      *) unwanted+="$remark"$'\n' ;;
    esac
  done <<<"$2"
  [[ -z "$unwanted" ]] || fail "$what:"$'\n'"$unwanted"
  allowed=${allowed%; }
  echo "$what: ${allowed:+let through: }${allowed:-no remark}"
}

# The validator: an empty report is a clean one only when it also exits 0.
metainfo=$usr/share/metainfo/org.plimo.Plimo.metainfo.xml
status=0
appstreamcli validate --no-net --format=yaml "$metainfo" >"$scratch/report" 2>"$scratch/stderr" ||
  status=$?
[[ ! -s "$scratch/stderr" ]] ||
  fail "appstreamcli validate (status $status) wrote to stderr: $(cat "$scratch/stderr")"
if [[ -s "$scratch/report" ]]; then
  remarks=$(perl "$reader" validate "$scratch/report") ||
    fail "cannot read appstreamcli validate's report:"$'\n'"$(cat "$scratch/report")"
  judge "appstreamcli validate" "$remarks"
else
  ((status == 0)) || fail "appstreamcli validate failed with status $status and no report"
  echo "appstreamcli validate: no remark"
fi

# The catalogue a software centre would be given, composed from what is installed under ROOT.
catalogue=$scratch/catalogue
said=$(appstreamcli compose --no-net --no-color --print-report=full --origin=plimo --prefix=/usr \
  --result-root="$catalogue" --data-dir="$catalogue/data" --icons-dir="$catalogue/icons" \
  --hints-dir="$catalogue/hints" "${root:-/}" 2>&1) || fail "appstreamcli compose failed:"$'\n'"$said"
remarks=$(perl "$reader" hints "$catalogue/hints/plimo.hints.yaml") ||
  fail "cannot read appstreamcli compose's hints; it said:"$'\n'"$said"
judge "appstreamcli compose" "$remarks"
zcat "$catalogue/data/plimo.xml.gz" >"$scratch/catalogue.xml" ||
  fail "appstreamcli compose wrote no catalogue data/plimo.xml.gz; it said:"$'\n'"$said"
listed=$(perl "$reader" catalogue "$scratch/catalogue.xml" org.plimo.Plimo) ||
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
echo "the catalogue lists the game with its entry and icon"

# Every language the game's catalogues are installed in: the menu entry and the listing are
# translated into it, and the composed catalogue finds the game wholly translated into it.
languages=()
for catalogue_file in "$usr"/share/locale/*/LC_MESSAGES/plimo.mo; do
  [[ -f "$catalogue_file" ]] || continue
  language=${catalogue_file#"$usr"/share/locale/}
  languages+=("${language%%/*}")
done
((${#languages[@]} > 0)) || fail "no catalogue plimo.mo in $usr/share/locale"
for language in "${languages[@]}"; do
  [[ -n "$(key "Comment\\[$language\\]")" && -n "$(key "GenericName\\[$language\\]")" ]] ||
    fail "the menu entry has no $language Comment or GenericName"
  [[ -n "${component[summary-$language]:-}" ]] || fail "the listing has no $language summary"
  [[ "${component[language-$language]:-}" == 100 ]] ||
    fail "the catalogue finds the game ${component[language-$language]:-0}% translated into $language"
done
echo "the entry and the listing in: ${languages[*]}"

# The manual page, compressed or not, where man looks for section 6, in English and in each
# language the game is translated into: indexed under the program's name, and formatted without
# a warning.
manual() {
  local folder=$1 manuals whatis remarks
  manuals=("$folder"/plimo.6*)
  [[ ${#manuals[@]} -eq 1 && -f "${manuals[0]}" ]] || fail "no one plimo.6 in $folder"
  whatis=$(lexgrog "${manuals[0]}") || fail "lexgrog finds no NAME line in ${manuals[0]}"
  [[ "$whatis" == *'"plimo - '* ]] || fail "${manuals[0]} is indexed as $whatis"
  remarks=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "${manuals[0]}" 2>&1 >/dev/null) || fail "man cannot format ${manuals[0]}: $remarks"
  [[ -z "$remarks" ]] || fail "man warns about ${manuals[0]}: $remarks"
}
manual "$usr"/share/man/man6
for language in "${languages[@]}"; do
  manual "$usr/share/man/$language/man6"
done
echo "plimo(6), and in ${languages[*]}: indexed and formats without a warning"
