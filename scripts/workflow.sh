#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one of the workflows of CMakePresets.json (configure, build and, where it has them, its
# tests, in build/PRESET), with as many build and test jobs as this machine has cores unless
# CMAKE_BUILD_PARALLEL_LEVEL or CTEST_PARALLEL_LEVEL say otherwise. What CMake reports while it
# configures is shown only when it warns or fails; the build's and the tests' output is shown as it
# comes.
# Usage: workflow.sh PRESET   (play, web, fuzz, bench, quick, release, sanitize)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -eq 1 ]] || { echo "usage: workflow.sh PRESET" >&2; exit 2; }
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cd "$root"
# Each step opens with "Executing workflow step N of M: KIND preset ..." and a blank line; the
# configure step's lines are held back until the next step starts, and shown then only if CMake
# warned among them, or at the end if the workflow stopped there.
cmake --workflow --preset "$1" 2>&1 | awk '
  function show_configure() {
    if (held != "" && (noteworthy || last)) printf "%s", held
    held = ""
  }
  /^Executing workflow step [0-9]+ of [0-9]+: / {
    show_configure()
    configuring = /: configure preset /
    noteworthy = 0
    skip_blank = 1
    next
  }
  skip_blank && $0 == "" { skip_blank = 0; next }
  { skip_blank = 0 }
  configuring {
    held = held $0 "\n"
    if (/^CMake (Error|Warning|Deprecation Warning)/) noteworthy = 1
    next
  }
  { print; fflush() }
  END { last = 1; show_configure() }
'
