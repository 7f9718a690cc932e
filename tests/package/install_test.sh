#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installing the built tree gives the program, its application menu entry, its AppStream metadata,
# its manual page, its icon at every size desktops look for, and its catalogue and manual page in
# each language,
# each where desktops, software centres, man and gettext look for it, and nothing else; installed_check.sh checks the entry, metadata and
# manual page as it does on the installed Debian package.
# Usage: install_test.sh CMAKE BUILD_DIR ICON_CHECK ICON_SIZES LANGUAGES
#   (the sizes built, e.g. "16 32", and the languages translated into, e.g. "de fr")
set -euo pipefail
cmake=$1
build=$2
icon_check=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Into a scratch root, under the prefix a system install has.
DESTDIR=$scratch/root "$cmake" --install "$build" --prefix /usr >/dev/null
usr=$scratch/root/usr

read -r -a sizes <<<"${4:-}"
((${#sizes[@]} > 0)) || fail "no icon sizes given"
expected=(bin/plimo share/applications/org.plimo.Plimo.desktop
  share/metainfo/org.plimo.Plimo.metainfo.xml share/man/man6/plimo.6)
for size in "${sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/org.plimo.Plimo.png")
done
read -r -a languages <<<"${5:-}"
((${#languages[@]} > 0)) || fail "no languages given"
for language in "${languages[@]}"; do
  expected+=("share/locale/$language/LC_MESSAGES/plimo.mo" "share/man/$language/man6/plimo.6")
done
installed=$(cd "$usr" && find . ! -type d | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ "$installed" == "$wanted" ]] || fail "installed files differ:"$'\n'"$(diff <(echo "$wanted") <(echo "$installed"))"
[[ -x "$usr/bin/plimo" ]] || fail "bin/plimo is not an executable file"

bash "$(dirname "$0")/installed_check.sh" "$scratch/root"

# Each icon is a PNG of its directory's size showing the green pawn cut out of its square: an
# opaque green middle, and fully transparent corners for the desktop to shape it by.
for size in "${sizes[@]}"; do
  problem=$("$icon_check" "$usr/share/icons/hicolor/${size}x${size}/apps/org.plimo.Plimo.png" \
    "$size" 2>&1) || fail "$problem"
done
echo "installed: ${#expected[@]} files"
