#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package builds from a clean copy of the tree, lintian finds no error and no warning in
# it, it depends on the Qt libraries and recommends the Wayland plugin, its program sits in
# /usr/games, and it installs whole, starts, and purges without leaving anything behind.
# Usage: package_test.sh. Installing and purging need root and a machine where no plimo package
# is known to dpkg yet (CI runs it as root on a throwaway machine); otherwise that part is skipped
# with a message, and the build and the checks of the package file still run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
ours_installed=0
cleanup() {
  # A test that failed half-way still takes away the package it installed, and only that one.
  if ((ours_installed)); then
    apt-get purge -y -o DPkg::Lock::Timeout=300 plimo >/dev/null 2>&1 || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
log=$scratch/log
show_log_and_fail() {
  tail -n 40 "$log" >&2
  fail "$* (the end of its output is above)"
}

# The tracked files only: nothing from build folders or other leftovers can slip into the package.
tree=$scratch/plimo
bash "$root/scripts/copy_tree.sh" "$tree"

echo "== building the package from a copy of the tree in $scratch"
# The source package first, while the copy is clean, so that lintian checks debian/ as well.
(cd "$scratch" && dpkg-source --build plimo) >"$log" 2>&1 || show_log_and_fail "dpkg-source failed"
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b) >"$log" 2>&1 ||
  show_log_and_fail "dpkg-buildpackage failed"
shopt -s nullglob
debs=("$scratch"/plimo_*.deb)
changes=("$scratch"/plimo_*.changes)
dscs=("$scratch"/plimo_*.dsc)
shopt -u nullglob
((${#debs[@]} == 1 && ${#changes[@]} == 1 && ${#dscs[@]} == 1)) ||
  fail "expected one plimo .deb, .changes and .dsc, found: $(ls "$scratch")"
deb=${debs[0]}
echo "built $(basename "$deb")"

echo "== lintian --pedantic"
status=0
lint=$(lintian --pedantic --display-info "${changes[0]}" "${dscs[0]}" 2>&1) || status=$?
lint=$(grep -v '^running with root privileges is not recommended!$' <<<"$lint" || true)
[[ -z "$lint" ]] || echo "$lint"
! grep -qE '^[EW]: ' <<<"$lint" || fail "lintian reports errors or warnings"
((status == 0)) || fail "lintian exited with $status"
echo "lintian: no error, no warning"

# The control fields: the Qt libraries the program links come in as dependencies, the Wayland
# plugin is recommended, and the package files under games.
relations() { dpkg-deb -f "$deb" "$1" | tr ',|' '\n' | sed 's/^ *//; s/[ (:].*//'; }
depends=$(relations Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qx "$library" <<<"$depends" || fail "Depends lacks $library: $(dpkg-deb -f "$deb" Depends)"
done
relations Recommends | grep -qx qt6-wayland ||
  fail "Recommends lacks qt6-wayland: '$(dpkg-deb -f "$deb" Recommends)'"
[[ "$(dpkg-deb -f "$deb" Section)" == games ]] || fail "Section is '$(dpkg-deb -f "$deb" Section)'"

# The contents: every program in /usr/games, and the entry, metadata, manual page, icon and
# copyright where desktops, software centres, man and policy look for them.
contents=$(dpkg-deb -c "$deb" | awk '{ sub(/^\./, "", $6); print $1, $6 }')
programs=$(awk '$1 ~ /^-..x/ { print $2 }' <<<"$contents")
[[ "$programs" == /usr/games/plimo ]] || fail "the programs in the package are:"$'\n'"$programs"
for file in /usr/share/applications/org.plimo.Plimo.desktop \
  /usr/share/metainfo/org.plimo.Plimo.metainfo.xml /usr/share/man/man6/plimo.6.gz \
  /usr/share/icons/hicolor/{64x64,128x128}/apps/org.plimo.Plimo.png /usr/share/doc/plimo/copyright; do
  awk -v file="$file" '$2 == file { found = 1 } END { exit !found }' <<<"$contents" ||
    fail "the package lacks $file"
done
echo "package fields and contents: as expected"

if (($(id -u) != 0)); then
  echo "SKIPPED: installing and purging the package needs root"
  exit 0
fi
known=$(dpkg-query -W -f='${db:Status-Status}' plimo 2>/dev/null || true)
if [[ -n "$known" && "$known" != not-installed ]]; then
  echo "SKIPPED: a plimo package is already on this machine (dpkg status: $known); this test" \
    "installs and purges only a package it brought itself, so it leaves that one alone"
  exit 0
fi

echo "== installing, starting and purging the package"
# What of the package's directories is there before, so that afterwards only those are left; and
# every path named after the game, so that one made outside the package's listing (by a maintainer
# script, say) shows up too.
named_plimo() { find /etc /usr /opt /var -xdev -iname '*plimo*' 2>/dev/null | sort || true; }
named_before=$(named_plimo)
declare -A there_before
while read -r mode path; do
  [[ "$mode" == d* && -e "$path" ]] && there_before[$path]=1
done < <(awk '$2 != "/" { sub(/\/$/, "", $2); print $1, $2 }' <<<"$contents")

chmod a+rx "$scratch" # apt reads the local package as its own unprivileged user
ours_installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  -o DPkg::Lock::Timeout=300 "$deb" >"$log" 2>&1 || show_log_and_fail "apt-get install failed"
[[ "$(dpkg-query -W -f='${db:Status-Status}' plimo)" == installed ]] ||
  fail "plimo is not installed after apt-get install"
mapfile -t listed < <(dpkg -L plimo)
((${#listed[@]} > 1)) || fail "dpkg lists no files for plimo"
for path in "${listed[@]}"; do
  [[ -e "$path" ]] || fail "$path is listed by dpkg but not on disk"
done
[[ "$(PATH=/usr/games command -v plimo)" == /usr/games/plimo ]] ||
  fail "plimo is not on the games path /usr/games"

# The installed program starts with what the package pulled in: still running after 3 seconds on
# Qt's offscreen platform, with nothing on stderr, in an environment that has only the basics.
runtime=$scratch/runtime
mkdir -m 700 "$runtime"
status=0
env -i PATH=/usr/bin:/bin:/usr/games HOME="$scratch" XDG_RUNTIME_DIR="$runtime" \
  QT_QPA_PLATFORM=offscreen timeout 3 plimo 2>"$scratch/stderr" || status=$?
((status == 124)) || fail "the installed plimo ended by itself (exit $status): $(cat "$scratch/stderr")"
[[ ! -s "$scratch/stderr" ]] || fail "the installed plimo wrote to stderr: $(cat "$scratch/stderr")"
echo "installed: ${#listed[@]} paths, /usr/games/plimo starts"

apt-get purge -y -o DPkg::Lock::Timeout=300 plimo >"$log" 2>&1 || show_log_and_fail "apt-get purge failed"
ours_installed=0
known=$(dpkg-query -W -f='${db:Status-Status}' plimo 2>/dev/null || true)
[[ -z "$known" || "$known" == not-installed ]] || fail "dpkg still has plimo as '$known' after the purge"
shopt -s nullglob
records=(/var/lib/dpkg/info/plimo.*)
shopt -u nullglob
((${#records[@]} == 0)) || fail "dpkg still keeps ${records[*]}"
for path in "${listed[@]}"; do
  [[ "$path" == /. || -n "${there_before[$path]:-}" ]] && continue
  [[ ! -e "$path" && ! -L "$path" ]] || fail "$path is left after the purge"
done
left=$(comm -13 <(echo "$named_before") <(named_plimo))
[[ -z "$left" ]] || fail "left after the purge:"$'\n'"$left"
echo "purged: nothing of the package is left"
