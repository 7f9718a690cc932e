#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then builds and runs every test in three workflows (CMakePresets.json),
# each with as many build and test jobs as this machine has cores: the suite in a release build
# with warnings as errors, which includes the browser edition, built in the suite's own folder and
# played in Chromium, Firefox ESR and WebKitGTK, and the Debian package, built from a clean copy of
# the tree, linted, and (as root) tested installed by autopkgtest and piuparts in clean chroots,
# never on this machine; the suite again built with AddressSanitizer and UndefinedBehaviorSanitizer,
# less the browsers and the package; and a fuzz run of the rules for a bounded time (FUZZ_SECONDS,
# default 60). Window tests run on Qt's offscreen platform; the end-to-end test on an Xvfb display
# from xvfb-run, the Wayland test on a headless Weston of its own. Each test's header says what it
# checks.
# One test runs with `ctest --preset release -R NAME`, one tier with `-L LABEL` (the labels are
# listed in tests/CMakeLists.txt). Configured with -DPLIMO_WINDOW=OFF, where there is no Qt, a
# build still makes and tests the rules and the seed replay, and makes the benchmark where
# PLIMO_BENCH is on (as in the release preset).
# Without this script, a workflow runs as
#   CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) CTEST_PARALLEL_LEVEL=$(nproc) cmake --workflow --preset release
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" test
for suite in release sanitize; do
  echo "== $suite"
  bash "$root/scripts/workflow.sh" "$suite"
done
echo "== fuzz"
bash "$root/scripts/fuzz.sh"
