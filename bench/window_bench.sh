#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Figures for the real game window next to a bare Qt Widgets window of the same size (one QLabel):
# launch to the first complete frame, CPU while idle, resident memory, and for plimo a click to the
# changed frame. Both run on a virtual X server of the script's own. It prints the figures and
# whether the team's targets are met; it fails only when something cannot be built or run. With
# BEFORE set to another tree's bench build (its app/plimo and tools/screenshots, built with its own
# `cmake --preset bench`), that plimo is measured too, as "before", taking its turns with the others
# in the same run, so a change can be held against the commit before it side by side.
# Usage: [BEFORE=BUILD_DIR] bench/window_bench.sh [RUNS [IDLE_SECONDS]]   (default 9 launches and
#        clicked windows each, 20 s of idle CPU per program)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench
# It builds through the bench workflow, on two cores, then runs itself again under its X server,
# started through xvfb-run as the project's other X tests start theirs.
if [[ ${1:-} != --under-xvfb ]]; then
  CMAKE_BUILD_PARALLEL_LEVEL=2 bash "$root/scripts/workflow.sh" bench >/dev/null
  exec xvfb-run -a -s "-screen 0 800x600x24 -noreset" bash "$0" --under-xvfb "$@"
fi
shift
runs=${1:-9} idle_seconds=${2:-20} settle_seconds=2
plimo=$build/app/plimo bare=$build/bench/bare_window probe=$build/bench/frame_probe
before=${BEFORE:+$BEFORE/app/plimo}
plimos=(plimo ${before:+before})
# The X server, for its share of the CPU: the child of the xvfb-run this runs under named Xvfb.
for pid in $(</proc/$PPID/task/$PPID/children); do
  [[ $(</proc/$pid/comm) == Xvfb ]] && xvfb=$pid
done
: "${xvfb:?window_bench: cannot find the X server xvfb-run started}"

# Both programs get the same quiet environment: no desktop settings, no session bus.
work=$(mktemp -d)
trap 'rm -rf "$work"; kill $(jobs -p) 2>/dev/null || true' EXIT
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_FONT_DPI QT_IM_MODULE

# The references the board area must match: plimo's starting window as drawn offscreen by the
# screenshot tool, and the bare window as it draws itself on this server.
QT_QPA_PLATFORM=offscreen "$build/tools/screenshots" "$work"
cp "$work/start.png" "$build/plimo-reference.png"
if [[ -n $before ]]; then
  QT_QPA_PLATFORM=offscreen "$BEFORE/tools/screenshots" "$work"
  cp "$work/start.png" "$build/before-reference.png"
fi
"$bare" --reference "$build/bare-reference.png"

median_min_max() {
  sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.2f %.2f %.2f\n", m, v[1], v[NR] }'
}
calc() { awk "BEGIN { printf \"%.${2:-2}f\", $1 }"; }
# Per-thread counters as "file value" lines; `spent` adds what the threads alive at the second
# snapshot gained since the first (a pool thread that retired meanwhile takes its own away).
cpu_ns() { awk '{ print FILENAME, $1 }' /proc/"$1"/task/*/schedstat; }
switches() { awk '/ctxt_switches/ { print FILENAME, $2 }' /proc/"$1"/task/*/status; }
spent() { awk 'NR == FNR { was[$1] += $2; next } { now[$1] += $2 }
  END { for (f in now) s += now[f] - was[f]; print s }' <(echo "$1") <(echo "$2"); }
status_kib() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }

# 1. Launch to the first complete frame. Run 0 fills the page cache; the programs take turns first.
for ((run = 0; run <= runs; run++)); do
  for name in $( ((run % 2)) && echo bare "${plimos[@]}" || echo "${plimos[@]}" bare); do
    program=$plimo; [[ $name == bare ]] && program=$bare; [[ $name == before ]] && program=$before
    read -r mapped frame < <("$probe" "$build/$name-reference.png" -- "$program")
    ((run > 0)) && echo "$mapped" >>"$work/mapped_$name" && echo "$frame" >>"$work/frame_$name"
    sleep 0.2
  done
done

# 2 and 3. Idle CPU and memory, after the first complete frame and a moment to settle.
declare -A cpu wakeups xcpu rss anon
for name in "${plimos[@]}" bare blink; do
  program=$plimo reference=plimo args=()
  [[ $name == before ]] && program=$before reference=before
  [[ $name == bare || $name == blink ]] && program=$bare reference=bare
  [[ $name == blink ]] && args=(--blink)
  "$program" "${args[@]}" &
  pid=$!
  "$probe" "$pid" "$build/$reference-reference.png"
  sleep "$settle_seconds"
  ns0=$(cpu_ns "$pid") sw0=$(switches "$pid") x0=$(cpu_ns "$xvfb") t0=$(date +%s%N)
  sleep "$idle_seconds"
  ns1=$(cpu_ns "$pid") sw1=$(switches "$pid") x1=$(cpu_ns "$xvfb") t1=$(date +%s%N)
  cpu[$name]=$(calc "100 * $(spent "$ns0" "$ns1") / ($t1 - $t0)" 3)
  xcpu[$name]=$(calc "100 * $(spent "$x0" "$x1") / ($t1 - $t0)" 3)
  wakeups[$name]=$(calc "$(spent "$sw0" "$sw1") * 1e9 / ($t1 - $t0)" 1)
  rss[$name]=$(calc "$(status_kib "$pid" VmRSS) / 1024" 1)
  anon[$name]=$(calc "$(status_kib "$pid" RssAnon) / 1024" 1)
  kill "$pid"
  wait "$pid" || true
done

# 4. Click to the changed frame: in fresh windows, the same opening of eight clicks: each player
# picks their pawn (rings appear) and clones it next to it (the pawn appears).
for ((run = 0; run < runs; run++)); do
  for name in "${plimos[@]}"; do
    program=$plimo; [[ $name == before ]] && program=$before
    # The first line is the window's first frame, timed above.
    "$probe" "$build/$name-reference.png" 0 8 6 12 48 40 42 36 -- "$program" | tail -n +2 \
      >"$work/clicks"
    awk 'NR == 1' "$work/clicks" >>"$work/click_first_$name"
    awk 'NR > 1' "$work/clicks" >>"$work/click_later_$name"
    awk 'NR % 2' "$work/clicks" >>"$work/click_pick_$name"
    awk '!(NR % 2)' "$work/clicks" >>"$work/click_move_$name"
  done
done

read -r frame_plimo _ _ < <(median_min_max <"$work/frame_plimo")
read -r frame_bare _ _ < <(median_min_max <"$work/frame_bare")
frame_ratio=$(calc "$frame_plimo / $frame_bare")
rss_ratio=$(calc "${rss[plimo]} / ${rss[bare]}")
# Idle CPU is held against the bare window blinking a square as plimo's indicator does: what any Qt
# window repainting that often costs, which no share-of-a-core target could sit below.
blink_ratio=$(calc "${cpu[plimo]} / (${cpu[blink]} + 1e-9)")
verdict() { awk "BEGIN { print ($1 <= $2) ? \"met\" : \"NOT met\" }"; }

echo "Plimo window benchmark: Release build, Xvfb 800x600x24, $(nproc) CPUs," \
  "Qt $(dpkg-query -W -f='${Version}' libqt6core6), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "1. Launch to the first complete frame, ms ($runs launches each after one not counted):"
echo "   until the board area of the mapped window shows exactly its reference (plimo: the"
echo "   starting board as the screenshot tool draws it offscreen)"
printf '   %-10s %8s %8s %8s %14s\n' "" median min max "mapped (med)"
for name in "${plimos[@]}" bare; do
  read -r med lo hi < <(median_min_max <"$work/frame_$name")
  read -r mapped _ _ < <(median_min_max <"$work/mapped_$name")
  printf '   %-10s %8s %8s %8s %14s\n' "$name" "$med" "$lo" "$hi" "$mapped"
done
printf '   %-10s %8s\n' plimo/bare "$frame_ratio"
if [[ -n $before ]]; then
  read -r frame_before _ _ < <(median_min_max <"$work/frame_before")
  printf '   %-10s %8s\n' before/bare "$(calc "$frame_before / $frame_bare")"
fi
echo
echo "2. Idle CPU, % of one core, over $idle_seconds s after $settle_seconds s of settling"
echo "   (schedstat, all threads)"
printf '   %-10s %8s %10s %13s\n' "" CPU wakeups/s "X server CPU"
for name in "${plimos[@]}" bare blink; do
  printf '   %-10s %8s %10s %13s\n' "$name" "${cpu[$name]}" "${wakeups[$name]}" "${xcpu[$name]}"
done
echo "   blink: the bare window repainting a 50 x 50 square 4 times a second, as plimo's indicator"
printf '   %-10s %8s\n' plimo/blink "$blink_ratio"
[[ -n $before ]] &&
  printf '   %-10s %8s\n' before/blink "$(calc "${cpu[before]} / (${cpu[blink]} + 1e-9)")"
echo
echo "3. Resident memory after settling, MiB (RssAnon: the program's own, shared with nobody)"
printf '   %-10s %8s %8s\n' "" VmRSS RssAnon
for name in "${plimos[@]}" bare; do
  printf '   %-10s %8s %8s\n' "$name" "${rss[$name]}" "${anon[$name]}"
done
printf '   %-10s %8s %8s\n' plimo/bare "$rss_ratio" "$(calc "${anon[plimo]} / ${anon[bare]}")"
echo
echo "4. Click to the changed frame, ms from the button's release until the board area"
echo "   changes; $runs fresh windows, each playing the same 8-click opening"
for name in "${plimos[@]}"; do
  printf '   %-32s %6s %8s %8s %8s\n' "$name" clicks median min max
  for set in first:"first click in a fresh window" later:"the other clicks" \
    pick:"picking a pawn (rings appear)" move:"cloning it (the pawn appears)"; do
    file=$work/click_${set%%:*}_$name
    read -r med lo hi < <(median_min_max <"$file")
    printf '   %-32s %6s %8s %8s %8s\n' "${set#*:}" "$(wc -l <"$file")" "$med" "$lo" "$hi"
  done
done
echo
echo "Targets"
printf '   %-42s %-8s %s\n' "idle CPU at most 1.1x the blinking bare window" "${blink_ratio}x" \
  "$(verdict "$blink_ratio" 1.1)" \
  "first frame at most 1.0x the bare window" "${frame_ratio}x" "$(verdict "$frame_ratio" 1.0)" \
  "memory (VmRSS) within 1.2x the bare window" "${rss_ratio}x" "$(verdict "$rss_ratio" 1.2)"
