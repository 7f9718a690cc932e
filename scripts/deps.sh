#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the game needs to be built and played, or built and tested,
# skipping those already there. What building needs is read from debian/control's Build-Depends,
# the one list that the Debian package's build reads too; the rest is here: the Wayland plugin a
# player needs at run time, and the tools that test the game and check its package from outside
# (not the package's build dependencies, since its build runs no tests: the test command runs the
# suite itself, before and after packaging).
# Usage: deps.sh build|quick|web|test (quick: what the quick preset's rules, front end and window
# tests need, GoogleTest, the catalogues' checker, groff, which sets the manual pages whose
# examples are checked, and dbus-daemon, for the turn mark test's own D-Bus session; web: what
# building the browser edition needs). Needs root (or sudo) only when something is missing, and
# prints nothing when nothing is; otherwise apt shows what it fetches and unpacks as it goes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# qt6-wayland: without it the window cannot open on a Wayland-only desktop.
play=(qt6-wayland)
# GoogleTest and Google Benchmark; the virtual X server, started through xvfb-run (which needs
# xauth), and the clicks of the end-to-end test; clang and its runtime for the fuzzer; the desktop
# entry's, AppStream's and man's own checkers (and the YAML and XML readers that read AppStream's
# reports); weston, the headless Wayland compositor the window is tested on (its headers build the
# test's plug-in that closes the window as a desktop would); the AT-SPI bus, a D-Bus session of the
# test's own and the Python AT-SPI client that read the window as a screen reader does; Orca,
# Debian's screen reader, and speech-dispatcher, through which it speaks (the Orca test has it
# write each utterance to a file), and openbox, the window manager the Orca test opens the game
# under; the locales' sources, from which the AT-SPI test makes a German locale of its own; lintian,
# autopkgtest and piuparts, which check the Debian package, and mmdebstrap, which makes the clean
# systems they check it in; i18nspector, which checks the translations' catalogues.
test=(libgtest-dev libbenchmark-dev xvfb xauth xdotool clang libclang-rt-dev
  desktop-file-utils libx11-dev libxext-dev libxdamage-dev libxtst-dev pkgconf
  lintian appstream appstream-compose libxml-libxml-perl libyaml-libyaml-perl man-db weston
  at-spi2-core dbus-daemon python3-pyatspi orca speech-dispatcher openbox locales
  mmdebstrap autopkgtest piuparts i18nspector
  nodejs chromium chromium-driver python3-selenium firefox-esr python3-websockets)
# The browser edition (the web preset): emscripten compiles it, and Qt's image format plug-ins let
# the host tool write its pictures as lossless WebP; gettext's tools compile the catalogues the
# page carries. Its tests (above) run the rules' replay under
# node and play the page in three engines: Chromium through its driver and Selenium; Firefox ESR
# through the WebDriver BiDi it has built in, with the test's own client on python3-websockets
# (Debian has no geckodriver; firefox-esr is the package's name in Debian 12, 13 and unstable);
# and WebKitGTK through its WebKitWebDriver and Selenium, on xvfb-run's X server (the driver's
# package is named below).
web=(emscripten qt6-image-formats-plugins gettext)

case "${1:-build}" in
  build) wanted=("${play[@]}") ;;
  quick) wanted=("${play[@]}" libgtest-dev i18nspector groff-base dbus-daemon) ;;
  web) wanted=("${play[@]}" "${web[@]}") ;;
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
simulated=$(apt-get --simulate --no-install-recommends build-dep "$root" 2>&1) &&
  ! grep -q '^Inst ' <<<"$simulated" && built=1
((${#missing[@]} == 0 && built)) && exit 0

echo "installing what building needs (debian/control)${missing[*]:+ and: ${missing[*]}}"
run_as_root apt-get update
run_as_root apt-get build-dep -y --no-install-recommends "$root"
((${#missing[@]} == 0)) || run_as_root apt-get install -y --no-install-recommends "${missing[@]}"
