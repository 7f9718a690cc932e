#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then builds and runs every test in four steps: the suite in a release
# build with warnings as errors; the Debian package, built from a clean copy of the tree, linted,
# and (as root) installed and purged; the suite again built with AddressSanitizer and
# UndefinedBehaviorSanitizer; and a fuzz run of the rules for a bounded time (FUZZ_SECONDS, default
# 60). Window tests run on Qt's offscreen platform; the end-to-end test starts its own virtual X
# server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
bash "$root/scripts/deps.sh" test

run_suite() {
  local dir=$1; shift
  echo "== $dir"
  cmake -S "$root" -B "$root/build/$dir" -DPLIMO_WERROR=ON "$@" >/dev/null
  cmake --build "$root/build/$dir" -j"$jobs"
  (cd "$root/build/$dir" && ctest --output-on-failure -j"$jobs")
}

run_suite release -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== package"
bash "$root/tests/package_test.sh"
run_suite sanitize -DCMAKE_BUILD_TYPE=Debug -DPLIMO_SANITIZE=ON -DPLIMO_BENCH=OFF
echo "== fuzz"
bash "$root/scripts/fuzz.sh"
