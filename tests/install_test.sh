#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installing the built tree gives the program, its application menu entry and its icon at every
# size desktops look for, each where desktops look for it, and nothing else.
# Usage: install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

sizes=(16 24 32 48 64 128 256)
expected=(bin/plimo share/applications/org.plimo.Plimo.desktop)
for size in "${sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/org.plimo.Plimo.png")
done
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ "$installed" == "$wanted" ]] || fail "installed files differ:"$'\n'"$(diff <(echo "$wanted") <(echo "$installed"))"

[[ -f "$prefix/bin/plimo" && -x "$prefix/bin/plimo" ]] || fail "bin/plimo is not an executable file"

# The entry must pass the desktop's own checker without a single remark, start the installed
# program by name, and name the installed icon.
entry=$prefix/share/applications/org.plimo.Plimo.desktop
remarks=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed: $remarks"
[[ -z "$remarks" ]] || fail "desktop-file-validate: $remarks"
key() { sed -n "s/^$1=//p" "$entry"; }
[[ "$(key Name)" == Plimo ]] || fail "Name is '$(key Name)'"
[[ "$(key Exec)" == plimo ]] || fail "Exec is '$(key Exec)', not the installed program"
[[ "$(key Icon)" == org.plimo.Plimo ]] || fail "Icon is '$(key Icon)', not the installed icon"
[[ "$(key Terminal)" == false ]] || fail "Terminal is '$(key Terminal)'"

# Each icon is a PNG of its directory's size showing the green pawn: green in the middle, the
# picture's black frame in the corner.
for size in "${sizes[@]}"; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/org.plimo.Plimo.png
  format=$(identify -format '%m %w %h' "$png") || fail "$png is not an image"
  [[ "$format" == "PNG $size $size" ]] || fail "$png is '$format', not a $size px PNG"
  mid=$((size / 2))
  looks=$(convert "$png" -format \
    "%[fx:p{$mid,$mid}.g > 0.25 && p{$mid,$mid}.g > 2 * max(p{$mid,$mid}.r, p{$mid,$mid}.b) && p{0,0}.intensity < 0.1]" \
    info:)
  [[ "$looks" == 1 ]] || fail "$png does not look like the green pawn"
done
echo "installed: ${#expected[@]} files"
