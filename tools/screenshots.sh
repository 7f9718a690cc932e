#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshots of the real program: the window at the start, and in mid-game
# after six moves played with the mouse. Runs the game under its own virtual X server.
# Usage: tools/screenshots.sh [OUTPUT_DIR]   (default: docs/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs}
build=$root/build/screenshots
mkdir -p "$out"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLIMO_TESTS=OFF -DPLIMO_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target plimo >/dev/null

runtime=$(mktemp -d)
exec 3< <(exec Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r display <&3
export DISPLAY=":$display" XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb
"$build/app/plimo" &
game=$!
trap 'kill $game $xvfb 2>/dev/null; rm -rf "$runtime"' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -1)

click() {  # board cell index
  xdotool mousemove --window "$window" $((26 + 50 * ($1 % 7) + 25)) $((33 + 50 * ($1 / 7) + 25)) click 1
  sleep 0.2
}

# Shoots once the current player's picture in the turn panel is in its shown phase.
shoot() {  # file, x and y of the current player's panel picture centre
  for _ in $(seq 40); do
    import -window "$window" "$1"
    [[ $(convert "$1" -format '%[pixel:p{'"$2,$3"'}]' info:) != "$(convert "$1" -format '%[pixel:p{5,5}]' info:)" ]] && return 0
    sleep 0.05
  done
  echo "could not catch the indicator shown" >&2
  return 1
}

sleep 0.5
shoot "$out/start.png" 451 59
# green clones, blue clones, purple clones, red jumps and takes the hole, green and blue clone
# next to it in turn; purple to play, with its movable pawns ringed in purple.
for cell in 0 8 6 12 48 40 42 30 8 16 12 18; do click "$cell"; done
shoot "$out/midgame.png" 501 109
echo "wrote $out/start.png and $out/midgame.png"
