#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the game needs to build, test or run, skipping those already there.
# Usage: deps.sh build|test. Needs root (or sudo) only when something is missing, and prints
# nothing when nothing is; otherwise apt shows what it fetches and unpacks as it goes.
set -euo pipefail

# qt6-wayland: without it the window cannot open on a Wayland-only desktop.
build=(g++ cmake make pkg-config qt6-base-dev qt6-wayland)
# From build-essential on: building and checking the Debian package, the AppStream metadata and
# the manual page; weston is the headless Wayland compositor the window is tested on, and its
# headers build the test's plug-in that closes the window as a desktop would.
test=(libgtest-dev libbenchmark-dev xvfb xdotool imagemagick clang libclang-rt-14-dev
      desktop-file-utils libx11-dev libxext-dev libxdamage-dev libxtst-dev
      build-essential debhelper dpkg-dev fakeroot lintian appstream appstream-compose man-db
      weston libweston-10-dev)

case "${1:-build}" in
  build) wanted=("${build[@]}") ;;
  test) wanted=("${build[@]}" "${test[@]}") ;;
  *) echo "usage: $0 build|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "missing packages: ${missing[*]} (run as root)" >&2; exit 1; }
  as_root=(sudo)
fi
echo "installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  "${missing[@]}"
