#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game and starts it. The build is complete (the program and its rendered icons), so
# `cmake --install build/play` installs it afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" build
# The play preset (CMakePresets.json): build/play, Release, no tests or benchmarks.
(cd "$root" && cmake --preset play >/dev/null && cmake --build --preset play -j"$(nproc)")
exec "$root/build/play/app/plimo"
