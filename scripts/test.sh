#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then builds and runs every test in three steps: the suite in a release
# build with warnings as errors (after the browser edition, whose page its web tests play in
# Chromium, Firefox ESR and WebKitGTK), which includes the Debian package, built from a clean copy
# of the tree, linted, and (as root) tested installed by autopkgtest and piuparts in clean chroots,
# never on this machine; the suite again built with AddressSanitizer and UndefinedBehaviorSanitizer,
# less the browsers and the package; and a fuzz run of the rules for a bounded time (FUZZ_SECONDS,
# default 60). Window tests run on Qt's
# offscreen platform; the end-to-end test on an Xvfb display from xvfb-run, the Wayland test on a
# headless Weston of its own. Each test's header says what it checks.
# One test runs with `ctest --preset release -R NAME`, one tier with `-L LABEL` (the labels are
# listed in tests/CMakeLists.txt). Configured with -DPLIMO_WINDOW=OFF, where
# there is no Qt, a build still makes and tests the rules and the seed replay, and makes the
# benchmark where PLIMO_BENCH is on (as in the release preset).
# Without this script, `cmake --workflow --preset release` (or sanitize) configures, builds and
# tests one suite, one job at a time unless told otherwise, as in:
#   CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) CTEST_PARALLEL_LEVEL=$(nproc) cmake --workflow --preset release
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
bash "$root/scripts/deps.sh" test

# One suite: the configure, build and test presets of that name (CMakePresets.json), in
# build/NAME. The three steps run one by one rather than as the preset's workflow so that the build
# and the tests get as many jobs as this machine has cores; the presets leave that number open.
run_suite() {
  local preset=$1
  echo "== $preset"
  (cd "$root" && cmake --preset "$preset" >/dev/null &&
    cmake --build --preset "$preset" -j"$jobs" &&
    ctest --preset "$preset" -j"$jobs")
}

# The browser edition first, built as its own command builds it: the release suite's web tests
# check the page it builds.
echo "== web"
bash "$root/scripts/web.sh"
run_suite release
run_suite sanitize
echo "== fuzz"
bash "$root/scripts/fuzz.sh"
