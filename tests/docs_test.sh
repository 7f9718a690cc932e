#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's screenshots in docs/ are, pixel for pixel, what the screenshots program takes of
# the window today, so a change to the pictures or the layout cannot leave them stale.
# Usage: docs_test.sh SCREENSHOTS_PROGRAM DOCS_DIR
set -euo pipefail
program=$1
docs=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

QT_QPA_PLATFORM=offscreen "$program" "$out"
for shot in start midgame; do
  # compare prints the number of differing pixels and exits 1 when there are any.
  differing=$(compare -metric AE "$docs/$shot.png" "$out/$shot.png" null: 2>&1) || true
  if [[ "$differing" != 0 ]]; then
    echo "FAIL: docs/$shot.png and the window today differ ($differing);" \
      "remake them with: build/release/tools/screenshots docs" >&2
    exit 1
  fi
done
echo "docs screenshots: both match the window"
