#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Figures for the real game window next to a bare Qt Widgets window of the same size (one QLabel):
# time from launch to the first complete frame, CPU while idle, resident memory, and for plimo the
# time from a click to the changed frame. Both run on a virtual X server of their own. The script
# prints figures and says whether the team's targets are met; it fails only when something could
# not be built or run.
#
# Usage: bench/window_bench.sh [--runs N] [--idle-seconds S]
#   --runs N          launches per program for the first frame, and windows clicked in (default 9)
#   --idle-seconds S  how long idle CPU is measured for, per program (default 20)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=9
idle_seconds=20
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --idle-seconds) idle_seconds=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--idle-seconds S]" >&2; exit 2 ;;
  esac
done
[[ "$runs" =~ ^[1-9][0-9]*$ && "$idle_seconds" =~ ^[1-9][0-9]*$ ]] || {
  echo "window_bench: --runs and --idle-seconds take whole numbers above zero" >&2; exit 2; }

# The team's targets.
target_idle_cpu=0.1      # % of one core
target_frame_ratio=1.2   # plimo's median first frame against the bare window's
target_memory_ratio=1.2  # plimo's VmRSS against the bare window's

settle_seconds=2         # after the first frame, before idle CPU and memory are read

for tool in cmake Xvfb; do
  command -v "$tool" >/dev/null || {
    echo "window_bench: $tool is missing; bash scripts/deps.sh test installs it" >&2; exit 1; }
done

# --- build ---------------------------------------------------------------------------------------
build="$root/build/window-bench"
mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLIMO_WERROR=ON \
         -DPLIMO_TESTS=OFF &&
       cmake --build "$build" -j"$(nproc)" --target plimo bare_window frame_probe; } \
     >"$build/build.log" 2>&1; then
  cat "$build/build.log" >&2
  echo "window_bench: the build failed" >&2
  exit 1
fi
plimo="$build/app/plimo"
bare="$build/bench/bare_window"
probe="$build/bench/frame_probe"

# --- a virtual X server of our own ---------------------------------------------------------------
work=$(mktemp -d)
xvfb=""
app=""  # the program measure_idle has running, if any
cleanup() {
  local status=$? pid
  if ((status != 0)) && compgen -G "$work/*.log" >/dev/null; then
    echo "window_bench: stopped; what the programs and the probe said:" >&2
    cat "$work"/*.log >&2
  fi
  for pid in $app $xvfb; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb picks a free display itself and writes its number to the descriptor given.
: >"$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for ((i = 0; i < 200; i++)); do
  [[ "$(cat "$work/display")" == *$'\n'* ]] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    cat "$work/xvfb.log" >&2
    echo "window_bench: Xvfb died" >&2
    exit 1
  fi
  sleep 0.05
done
display=":$(head -n1 "$work/display")"
[[ "$display" != ":" ]] || { echo "window_bench: Xvfb did not say its display" >&2; exit 1; }

# The same quiet environment for both programs: no settings from the desktop this runs on, and a
# session bus address that fails at once rather than one that starts or reaches a real bus.
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
  QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_LOGGING_RULES \
  QT_DEBUG_PLUGINS QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_IM_MODULE
mkdir -m 700 "$work/runtime"

# --- helpers -------------------------------------------------------------------------------------
# The board of 7 x 7 cells of 50 pixels from (26, 33): a cell's rectangle and a click into its
# middle followed by the cell to watch, as the probe takes them.
board_rect="26,33,350,350"
cell_rect() { echo "$((26 + 50 * ($1 % 7))),$((33 + 50 * ($1 / 7))),50,50"; }
cell_step() { echo "$((51 + 50 * ($1 % 7))),$((58 + 50 * ($1 / 7))):$(cell_rect "$2")"; }

# Floating-point sums with awk.
calc() { awk "BEGIN { printf \"%s\", ($1) }"; }

# median, min and max of the numbers in a file, one a line.
stats() {
  sort -g "$1" | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.3f %.3f %.3f", m, v[1], v[NR] }'
}

# The colour of one pixel of a binary PPM as "r,g,b".
ppm_pixel() {
  local file=$1 x=$2 y=$3 width header
  width=$(sed -n 2p "$file" | cut -d' ' -f1)
  header=$(head -n3 "$file" | wc -c)
  od -An -tu1 -v -j $((header + 3 * (y * width + x))) -N3 "$file" |
    awk '{ printf "%d,%d,%d", $1, $2, $3 }'
}

# How many pixels of a binary PPM's rectangle X0..X1 x Y0..Y1 are dark (r + g + b < 300).
ppm_dark_pixels() {
  local file=$1 x0=$2 y0=$3 x1=$4 y1=$5 width header
  width=$(sed -n 2p "$file" | cut -d' ' -f1)
  header=$(head -n3 "$file" | wc -c)
  od -An -tu1 -v -w3 -j $((header + 3 * y0 * width)) -N $((3 * width * (y1 - y0 + 1))) "$file" |
    awk -v w="$width" -v x0="$x0" -v x1="$x1" '{ x = (NR - 1) % w }
      x >= x0 && x <= x1 && $1 + $2 + $3 < 300 { n++ } END { print n + 0 }'
}

# CPU time of a process: ticks of utime + stime (all threads, living and gone), nanoseconds on
# the CPU summed over its threads (schedstat, far finer than ticks), and context switches.
cpu_ticks() {
  local stat rest fields
  stat=$(<"/proc/$1/stat")
  rest=${stat##*) }
  read -r -a fields <<<"$rest"
  echo $((fields[11] + fields[12]))
}
cpu_ns() {
  local task ns
  for task in /proc/"$1"/task/*; do
    read -r ns _ 2>/dev/null <"$task/schedstat" && echo "${task##*/} $ns"
  done
}
# What the threads alive at the second of two snapshots ("tid count" lines) added in between; a
# thread pool's idle threads may retire meanwhile, taking their totals with them.
cpu_ns_spent() {
  awk 'NR == FNR { before[$1] = $2; next } { spent += $2 - ($1 in before ? before[$1] : 0) }
       END { printf "%d", spent }' <(echo "$1") <(echo "$2")
}
switches() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v tid="${task##*/}" '/^(non)?voluntary_ctxt_switches/ { n += $2 }
      END { if (NR) print tid, n }' "$task/status" 2>/dev/null || true
  done
}
status_kib() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }
pss_kib() { awk '$1 == "Pss:" { print $2 }' "/proc/$1/smaps_rollup"; }

ticks_per_second=$(getconf CLK_TCK)
declare -A idle_ns idle_ticks idle_wakeups idle_x mem_rss mem_anon mem_pss mem_threads

# Learns what a program's settled window looks like: the hash of the board's rectangle, and a
# picture of the whole window next to the build for anyone to look at.
learn() {
  local name=$1 title=$2 program=$3
  "$probe" learn "$title" "$board_rect" "$build/$name-reference.ppm" -- "$program" \
    2>>"$work/$name.log"
}

# Starts a program, waits for its complete first frame, lets it settle, then measures its idle
# CPU (and the X server's) and its memory. Sets the idle_* and mem_* variables for `name`.
measure_idle() {
  local name=$1 title=$2 hash=$3 pid
  shift 3
  "$@" >>"$work/$name.log" 2>&1 &
  pid=$!
  app=$pid
  "$probe" wait "$title" "$board_rect" "$hash"
  sleep "$settle_seconds"
  local ticks0 ns0 sw0 x_ns0 t0 ticks1 ns1 sw1 x_ns1 t1
  ticks0=$(cpu_ticks "$pid"); ns0=$(cpu_ns "$pid"); sw0=$(switches "$pid")
  x_ns0=$(cpu_ns "$xvfb"); t0=$(date +%s%N)
  sleep "$idle_seconds"
  ticks1=$(cpu_ticks "$pid"); ns1=$(cpu_ns "$pid"); sw1=$(switches "$pid")
  x_ns1=$(cpu_ns "$xvfb"); t1=$(date +%s%N)
  local wall_ns=$((t1 - t0))
  idle_ns[$name]=$(calc "100 * $(cpu_ns_spent "$ns0" "$ns1") / $wall_ns")
  idle_ticks[$name]=$(calc "100 * $((ticks1 - ticks0)) / $ticks_per_second / ($wall_ns / 1e9)")
  idle_wakeups[$name]=$(calc "$(cpu_ns_spent "$sw0" "$sw1") / ($wall_ns / 1e9)")
  idle_x[$name]=$(calc "100 * $(cpu_ns_spent "$x_ns0" "$x_ns1") / $wall_ns")
  mem_rss[$name]=$(status_kib "$pid" VmRSS)
  mem_anon[$name]=$(status_kib "$pid" RssAnon)
  mem_pss[$name]=$(pss_kib "$pid")
  mem_threads[$name]=$(status_kib "$pid" Threads)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  app=""
}

verdict() {
  if [[ $(calc "($1) <= ($2) ? 1 : 0") == 1 ]]; then echo "met"; else echo "NOT met"; fi
}

# --- the reference frames ------------------------------------------------------------------------
plimo_hash=$(learn plimo Form1 "$plimo")
bare_hash=$(learn bare "Bare window" "$bare")

# The learnt plimo frame must be the starting board: the four corner pawns, the hole in the middle
# and empty spots, told by the colours at the cells' centres.
declare -A centre
for cell in 0 1 6 24 42 48; do
  centre[$cell]=$(ppm_pixel "$build/plimo-reference.ppm" $((51 + 50 * (cell % 7))) \
    $((58 + 50 * (cell / 7))))
done
check_centre() {
  local cell=$1 test=$2 r g b
  IFS=, read -r r g b <<<"${centre[$cell]}"
  if ! awk -v r="$r" -v g="$g" -v b="$b" "BEGIN { exit !($test) }"; then
    echo "window_bench: plimo's settled window is not the starting board (cell $cell shows" \
      "rgb(${centre[$cell]})); see $build/plimo-reference.ppm" >&2
    exit 1
  fi
}
check_centre 0 'g > 60 && r < 30 && b < 30'             # green pawn
check_centre 6 'b > 60 && r < 30 && g < 30'             # blue pawn
check_centre 42 'r > 60 && g < 30 && b < 30'            # red pawn
check_centre 48 'r > 60 && b > 60 && g < 30'            # purple pawn
check_centre 24 'r > 100 && g > 100 && b < 30'          # the hole
check_centre 1 'r > 200 && g > 200 && b > 200'          # an empty spot's glint
# The bare window's label must be drawn: dark text in the middle of the window.
if (($(ppm_dark_pixels "$build/bare-reference.ppm" 174 157 374 257) == 0)); then
  echo "window_bench: the bare window's label is not drawn; see $build/bare-reference.ppm" >&2
  exit 1
fi
if command -v convert >/dev/null; then
  for name in plimo bare; do
    convert "$build/$name-reference.ppm" "$build/$name-reference.png"
    rm "$build/$name-reference.ppm"
  done
  picture=png
else
  picture=ppm
fi

# --- 1. launch to the first complete frame -------------------------------------------------------
# Run 0 fills the page cache and is not counted; the two programs take turns going first.
: >"$work/frame_plimo"; : >"$work/frame_bare"; : >"$work/mapped_plimo"; : >"$work/mapped_bare"
for ((run = 0; run <= runs; run++)); do
  if ((run % 2)); then order=(bare plimo); else order=(plimo bare); fi
  for name in "${order[@]}"; do
    if [[ $name == plimo ]]; then
      out=$("$probe" first-frame Form1 "$board_rect" "$plimo_hash" -- "$plimo" \
        2>>"$work/plimo.log")
    else
      out=$("$probe" first-frame "Bare window" "$board_rect" "$bare_hash" -- "$bare" \
        2>>"$work/bare.log")
    fi
    read -r mapped frame <<<"$out"
    if ((run > 0)); then
      echo "$mapped" >>"$work/mapped_$name"
      echo "$frame" >>"$work/frame_$name"
    fi
    sleep 0.2
  done
done

# --- 2 and 3. idle CPU and memory ----------------------------------------------------------------
measure_idle plimo Form1 "$plimo_hash" "$plimo"
measure_idle bare "Bare window" "$bare_hash" "$bare"
# The same bare window repainting a 50 x 50 square four times a second, as plimo repaints its
# indicator: what that much repainting costs in Qt and the X server alone.
measure_idle blink "Bare blinking window" "$bare_hash" "$bare" --blink

# --- 4. click to the changed frame ---------------------------------------------------------------
# One game's opening in a fresh window each time: each player picks their pawn (a landing ring
# appears on the cell next to it) and clones it there (the pawn appears), green, blue, purple, red.
steps=("$(cell_step 0 8)" "$(cell_step 8 8)" "$(cell_step 6 12)" "$(cell_step 12 12)"
  "$(cell_step 48 40)" "$(cell_step 40 40)" "$(cell_step 42 36)" "$(cell_step 36 36)")
: >"$work/click_first"; : >"$work/click_later"; : >"$work/click_pick"; : >"$work/click_move"
for ((run = 0; run < runs; run++)); do
  "$probe" clicks Form1 "$board_rect" "$plimo_hash" "${steps[@]}" -- "$plimo" \
    2>>"$work/plimo.log" >"$work/clicks"
  [[ $(wc -l <"$work/clicks") -eq ${#steps[@]} ]] || {
    echo "window_bench: a click run gave too few figures" >&2; exit 1; }
  head -n1 "$work/clicks" >>"$work/click_first"
  tail -n +2 "$work/clicks" >>"$work/click_later"
  awk 'NR % 2 == 1' "$work/clicks" >>"$work/click_pick"
  awk 'NR % 2 == 0' "$work/clicks" >>"$work/click_move"
  sleep 0.2
done

# --- report --------------------------------------------------------------------------------------
read -r frame_med_plimo frame_min_plimo frame_max_plimo <<<"$(stats "$work/frame_plimo")"
read -r frame_med_bare frame_min_bare frame_max_bare <<<"$(stats "$work/frame_bare")"
read -r mapped_med_plimo _ _ <<<"$(stats "$work/mapped_plimo")"
read -r mapped_med_bare _ _ <<<"$(stats "$work/mapped_bare")"
frame_ratio=$(calc "$frame_med_plimo / $frame_med_bare")
rss_ratio=$(calc "${mem_rss[plimo]} / ${mem_rss[bare]}")
pss_ratio=$(calc "${mem_pss[plimo]} / ${mem_pss[bare]}")
anon_ratio=$(calc "${mem_anon[plimo]} / ${mem_anon[bare]}")
mib() { calc "$1 / 1024"; }
ratio_or_dash() {
  if [[ $(calc "($2) > 0 ? 1 : 0") == 1 ]]; then printf "%.2f" "$(calc "$1 / $2")"; else echo -; fi
}

qt_version=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo "?")
echo "Plimo window benchmark: Release build in ${build#"$root"/}, Xvfb $display 800x600x24,"
cpu_model=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "$(nproc) CPUs ($cpu_model), Qt $qt_version"
echo "Reference frames: ${build#"$root"/}/{plimo,bare}-reference.$picture"
echo "Plimo's starting board at the cell centres (rgb): 0 ${centre[0]}, 6 ${centre[6]}," \
  "24 ${centre[24]}, 42 ${centre[42]}, 48 ${centre[48]}, spot 1 ${centre[1]}"
echo
echo "1. Launch to the first complete frame, ms ($runs launches each after one not counted)"
echo "   The clock runs from fork until the board's 350 x 350 rectangle of the mapped window"
echo "   shows exactly the settled reference (the bare window: its label)."
printf '   %-12s %8s %8s %8s %14s\n' "" median min max "mapped (med)"
printf '   %-12s %8.1f %8.1f %8.1f %14.1f\n' plimo "$frame_med_plimo" "$frame_min_plimo" \
  "$frame_max_plimo" "$mapped_med_plimo"
printf '   %-12s %8.1f %8.1f %8.1f %14.1f\n' bare "$frame_med_bare" "$frame_min_bare" \
  "$frame_max_bare" "$mapped_med_bare"
printf '   %-12s %8.2f\n' plimo/bare "$frame_ratio"
echo
echo "2. Idle CPU, % of one core, over ${idle_seconds} s after ${settle_seconds} s of settling"
echo "   (plimo's indicator blinking: 4 ticks a second)"
printf '   %-12s %10s %12s %12s %14s\n' "" schedstat "utime+stime" "wakeups/s" "X server CPU"
for name in plimo bare blink; do
  printf '   %-12s %10.3f %12.2f %12.1f %14.3f\n' "$name" "${idle_ns[$name]}" \
    "${idle_ticks[$name]}" "${idle_wakeups[$name]}" "${idle_x[$name]}"
done
printf '   %-12s %10s\n' plimo/bare "$(ratio_or_dash "${idle_ns[plimo]}" "${idle_ns[bare]}")"
printf '   %-12s %10s\n' plimo/blink "$(ratio_or_dash "${idle_ns[plimo]}" "${idle_ns[blink]}")"
echo "   blink: the bare window repainting a 50 x 50 square 4 times a second, as plimo repaints"
echo "   its indicator. schedstat: CPU time summed over the threads, in nanoseconds; utime+stime"
echo "   counts ${ticks_per_second} Hz ticks. wakeups: context switches of all the threads."
echo
echo "3. Resident memory after settling, MiB"
printf '   %-12s %8s %8s %8s %8s\n' "" VmRSS Pss RssAnon threads
for name in plimo bare; do
  printf '   %-12s %8.1f %8.1f %8.1f %8d\n' "$name" "$(mib "${mem_rss[$name]}")" \
    "$(mib "${mem_pss[$name]}")" "$(mib "${mem_anon[$name]}")" "${mem_threads[$name]}"
done
printf '   %-12s %8.2f %8.2f %8.2f\n' plimo/bare "$rss_ratio" "$pss_ratio" "$anon_ratio"
echo
echo "4. Click to the changed frame (plimo), ms from the button's release until the watched"
echo "   cell's pixels change; $runs fresh windows, each playing the same 8-click opening"
printf '   %-34s %6s %8s %8s %8s\n' "" clicks median min max
for set in first:"first click in a fresh window" later:"the other clicks" \
  pick:"picking a pawn (rings appear)" move:"cloning it (the pawn appears)"; do
  read -r med lo hi <<<"$(stats "$work/click_${set%%:*}")"
  printf '   %-34s %6d %8.2f %8.2f %8.2f\n' "${set#*:}" "$(wc -l <"$work/click_${set%%:*}")" \
    "$med" "$lo" "$hi"
done
echo
echo "Targets"
printf '   %-44s %-10s %s\n' "idle CPU at most $target_idle_cpu% of one core" \
  "$(printf '%.3f%%' "${idle_ns[plimo]}")" "$(verdict "${idle_ns[plimo]}" "$target_idle_cpu")"
printf '   %-44s %-10s %s\n' "first frame within ${target_frame_ratio}x the bare window" \
  "$(printf '%.2fx' "$frame_ratio")" "$(verdict "$frame_ratio" "$target_frame_ratio")"
printf '   %-44s %-10s %s\n' "memory (VmRSS) within ${target_memory_ratio}x the bare window" \
  "$(printf '%.2fx' "$rss_ratio")" "$(verdict "$rss_ratio" "$target_memory_ratio")"
