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

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

QT_QPA_PLATFORM=offscreen "$program" "$out"
number='[0-9]+(\.[0-9]*)?([eE][+-]?[0-9]+)?'
for shot in start midgame; do
  # compare prints how many pixels differ, alone or followed by the share of the picture they
  # make in brackets ("0", "0 (0)", "1234 (0.0123)"), and exits 0 when none does, 1 when some do,
  # and 2 when it cannot compare the pictures at all.
  status=0
  said=$(compare -metric AE "$docs/$shot.png" "$out/$shot.png" null: 2>&1) || status=$?
  ((status <= 1)) ||
    fail "compare cannot compare docs/$shot.png with the window (status $status): $said"
  [[ "$said" =~ ^($number)( \($number\))?$ ]] ||
    fail "cannot read how many pixels differ in compare's answer for docs/$shot.png: '$said'"
  differing=${BASH_REMATCH[1]}
  [[ "$differing" =~ ^0+(\.0*)?([eE][+-]?[0-9]+)?$ ]] && alike=1 || alike=0
  ((alike == (status == 0))) ||
    fail "compare's answer for docs/$shot.png ('$said') and its exit status $status disagree"
  ((alike)) || fail "docs/$shot.png and the window today differ in $differing pixels;" \
    "remake them with: build/release/tools/screenshots docs"
done
echo "docs screenshots: both match the window"
