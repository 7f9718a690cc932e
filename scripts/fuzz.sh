#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the click fuzzer (the CMake option PLIMO_FUZZ: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz/, then runs it for FUZZ_SECONDS (default 60) on a
# scratch copy of the seed corpus there. Exits non-zero on any crash, sanitizer report or broken
# check; the failing input is saved in build/fuzz/ and replays with:
#   build/fuzz/tests/fuzz/click_fuzzer build/fuzz/crash-<hash>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/fuzz"
seconds=${FUZZ_SECONDS:-60}
fuzzer="$out/tests/fuzz/click_fuzzer"

echo "== building $fuzzer"
# The fuzz workflow (CMakePresets.json) configures build/fuzz with clang and builds only the fuzzer.
bash "$root/scripts/workflow.sh" fuzz

# The fuzzer adds what it finds to its corpus directory; keep the committed seeds untouched.
rm -rf "$out/corpus"
cp -r "$root/tests/fuzz/corpus" "$out/corpus"

echo "== fuzzing for $seconds s"
log="$out/fuzz.log"
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=30 -max_len=4096 \
  -artifact_prefix="$out/" -print_final_stats=1 "$out/corpus" 2>&1 | tee "$log" || status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
elapsed=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
if [[ $status -ne 0 ]]; then
  input=$(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1)
  echo "fuzz: FAILED (exit $status), failing input ${input:-not saved}, log $log" >&2
  exit 1
fi
echo "fuzz: ${runs:-?} runs in ${elapsed:-$seconds} s, no crash"
