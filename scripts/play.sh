#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game and starts it. The build (the play workflow: build/play, Release, no tests) makes
# the program and what it installs, its icons, catalogues, menu entry and manual pages, and nothing
# else, so `cmake --install build/play` installs it afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" build
bash "$root/scripts/workflow.sh" play
exec "$root/build/play/app/plimo"
