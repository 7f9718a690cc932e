#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the click fuzzer with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, then runs
# it for FUZZ_SECONDS (default 60) on a scratch copy of the seed corpus in build/fuzz/. Exits
# non-zero on any crash, sanitizer report or broken invariant; the failing input is saved in
# build/fuzz/ and replays with: build/fuzz/click_fuzzer build/fuzz/crash-<hash>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/fuzz"
seconds=${FUZZ_SECONDS:-60}

mkdir -p "$out"
echo "== building $out/click_fuzzer"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -Wall -Wextra -Wpedantic -Werror -I"$root/game" -I"$root/tests/support" \
  "$root"/game/*.cpp "$root/tests/fuzz/click_fuzzer.cpp" -o "$out/click_fuzzer"

# The fuzzer adds what it finds to its corpus directory; keep the committed seeds untouched.
rm -rf "$out/corpus"
cp -r "$root/tests/fuzz/corpus" "$out/corpus"

echo "== fuzzing for $seconds s"
log="$out/fuzz.log"
status=0
"$out/click_fuzzer" -max_total_time="$seconds" -timeout=30 -max_len=4096 \
  -artifact_prefix="$out/" -print_final_stats=1 "$out/corpus" 2>&1 | tee "$log" || status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
elapsed=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
if [[ $status -ne 0 ]]; then
  input=$(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1)
  echo "fuzz: FAILED (exit $status), failing input ${input:-not saved}, log $log" >&2
  exit 1
fi
echo "fuzz: ${runs:-?} runs in ${elapsed:-$seconds} s, no crash"
