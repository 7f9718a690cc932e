#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the game needs to be built and played, or built and tested,
# skipping those already there. What building needs, and what the rules', front end's and window's
# tests need (those the Debian package's build runs, marked <!nocheck>), is read from
# debian/control's Build-Depends, the one list the package's build reads too; the rest is here:
# the Wayland plugin a player needs at run time, what builds the browser edition, and the tools
# that test the whole program, the page and the package from outside.
# Usage: deps.sh build|quick|web|test (build: the game alone, Build-Depends without what only the
# tests need; quick: Build-Depends whole, what the quick preset's tiers need; web: what building the
# browser edition needs; test: everything). Needs root (or sudo) only when something is missing,
# and prints nothing when nothing is; otherwise apt shows what it fetches and unpacks as it goes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# qt6-wayland: without it the window cannot open on a Wayland-only desktop.
play=(qt6-wayland)
# Google Benchmark; the virtual X server, started through xvfb-run (which needs xauth), and the
# clicks of the end-to-end test; clang and its runtime for the fuzzer; the desktop entry's and
# man's own checkers, AppStream's composer (its validator is among Build-Depends), and the YAML and
# XML readers that read AppStream's reports; weston, the headless Wayland compositor the window is
# tested on (its headers build the test's plug-in that closes the window as a desktop would); the
# AT-SPI bus and the Python AT-SPI client that read the window as a screen reader does, on a D-Bus
# session of the test's own (dbus-daemon is among Build-Depends); Orca, Debian's screen reader, and speech-dispatcher, through which it
# speaks (the Orca test has it write each utterance to a file), and openbox, the window manager the
# Orca test opens the game under; the locales' sources, from which the AT-SPI test makes a German
# locale of its own; lintian, autopkgtest and piuparts, which check the Debian package, and
# mmdebstrap, which makes the clean systems they check it in.
test=(libbenchmark-dev xvfb xauth xdotool clang libclang-rt-dev
  desktop-file-utils libx11-dev libxext-dev libxdamage-dev libxtst-dev pkgconf
  lintian appstream-compose libxml-libxml-perl libyaml-libyaml-perl man-db weston
  at-spi2-core python3-pyatspi orca speech-dispatcher openbox locales
  mmdebstrap autopkgtest piuparts
  nodejs chromium chromium-driver python3-selenium firefox-esr python3-websockets)
# The browser edition (the web preset): emscripten compiles it, and Qt's image format plug-ins let
# the host tool write its pictures as lossless WebP; Python builds the catalogues the page carries
# (with gettext's tools, which building the game needs too). Its tests (above) run the rules'
# replay under node and play the page in three engines: Chromium through its driver and Selenium;
# Firefox ESR through the WebDriver BiDi it has built in, with the test's own client on
# python3-websockets (Debian has no geckodriver; firefox-esr is the package's name in Debian 12, 13
# and unstable); and WebKitGTK through its WebKitWebDriver and Selenium, on xvfb-run's X server
# (the driver's package is named below).
web=(emscripten qt6-image-formats-plugins python3)

# The game alone is built without its tests, so without what debian/control marks <!nocheck>.
profile=()
case "${1:-build}" in
  build) wanted=("${play[@]}") profile=(--build-profiles=nocheck) ;;
  quick) wanted=("${play[@]}") ;;
  web) wanted=("${play[@]}" "${web[@]}") profile=(--build-profiles=nocheck) ;;
  test) wanted=("${play[@]}" "${test[@]}" "${web[@]}") ;;
  *) echo "usage: $0 build|quick|web|test" >&2; exit 2 ;;
esac

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
  command -v sudo >/dev/null || as_root=(false)
fi
run_as_root() {
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "$@" || {
    [[ "${as_root[0]:-}" != false ]] || echo "deps.sh: run as root to install what is missing" >&2
    exit 1
  }
}
# A new machine may have no package lists yet; apt can only tell what is missing with them.
if ! apt-cache show --no-all-versions cmake >/dev/null 2>&1; then
  run_as_root apt-get update
fi

# Weston's development package is named after its major version, which differs between Debian
# releases: take the newest the archive has.
if [[ "${1:-build}" == test ]]; then
  weston_dev=$(apt-cache search --names-only '^libweston-[0-9]+-dev$' | awk '{ print $1 }' |
    sort -V | tail -n 1)
  [[ -n "$weston_dev" ]] || { echo "deps.sh: the archive has no libweston-N-dev package" >&2; exit 1; }
  wanted+=("$weston_dev")
  # WebKitGTK's driver is packaged as webkitgtk-webdriver in newer archives, where the older name,
  # webkit2gtk-driver, is a transitional package or gone: the newer name where the archive has it.
  if [[ -n "$(apt-cache search --names-only '^webkitgtk-webdriver$')" ]]; then
    wanted+=(webkitgtk-webdriver)
  else
    wanted+=(webkit2gtk-driver)
  fi
fi

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
# Whether Build-Depends (with build-essential, which apt adds) is met: apt's dry run needs no root,
# and installs nothing ("Inst" lines) when it is.
built=0
simulated=$(apt-get --simulate --no-install-recommends "${profile[@]}" build-dep "$root" 2>&1) &&
  ! grep -q '^Inst ' <<<"$simulated" && built=1
((${#missing[@]} == 0 && built)) && exit 0

echo "installing what building needs (debian/control)${missing[*]:+ and: ${missing[*]}}"
run_as_root apt-get update
run_as_root apt-get build-dep -y --no-install-recommends "${profile[@]}" "$root"
((${#missing[@]} == 0)) || run_as_root apt-get install -y --no-install-recommends "${missing[@]}"
