#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game and starts it. The build is complete (the program and its rendered icons), so
# `cmake --install build/play` installs it afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" build
cmake -S "$root" -B "$root/build/play" -DCMAKE_BUILD_TYPE=Release -DPLIMO_TESTS=OFF \
  -DPLIMO_BENCH=OFF >/dev/null
cmake --build "$root/build/play" -j"$(nproc)"
exec "$root/build/play/app/plimo"
