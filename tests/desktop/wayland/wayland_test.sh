#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program runs natively on Wayland: on a headless Weston of its own, whose close_windows
# plug-in reports what the window told the compositor, it shows the title Form1, the application
# id org.plimo.Plimo and a fixed size around its 548 x 414 client area, keeps running and painting
# with nothing said on stderr, and when the compositor asks its window to close (xdg_toplevel.close,
# as a desktop's close button or Alt+F4 does) it exits promptly with status 0, again saying nothing.
# It is run twice: drawing its own title bar and borders as Qt does on Weston, and with Qt's
# decorations turned off, as on a desktop whose compositor draws them; then SIGTERM and SIGINT end
# it. Every run preloads hold_teardown, under which Qt's teardown of its Wayland connection never
# finishes, as when Qt's Wayland event threads deadlock at exit: the program must end without it.
# Usage: wayland_test.sh PLIMO CLOSE_WINDOWS_PLUGIN HOLD_TEARDOWN_LIBRARY
set -euo pipefail
plimo=$1
plugin=$(realpath "$2")  # Weston looks for a module by any other name in its own folder
hold=$(realpath "$3")
limit=90  # seconds allowed for each step: generous, for a busy machine and sanitizer builds
# The client area: the board and the panel beside it (kClientWidth and kClientHeight in
# frontend/geometry.h).
client="548 414"

command -v weston >/dev/null || {
  echo "FAIL: weston is missing; bash scripts/deps.sh test installs it" >&2
  exit 1
}

# Weston and the program share a private runtime folder (mode 0700, as Wayland asks for).
work=$(mktemp -d)
weston_pid=""
plimo_pid=""
cleanup() {
  local pid
  for pid in $plimo_pid $weston_pid; do
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "FAIL: $*" >&2
  for log in facts weston.log plimo.out plimo.err; do
    [[ ! -s "$work/$log" ]] || { echo "--- $log (last 20 lines)" && tail -n 20 "$work/$log"; } >&2
  done
  exit 1
}

# Polls until the command succeeds, failing after $limit seconds or when Weston or the program
# has stopped.
wait_until() {
  local what=$1 deadline=$((SECONDS + limit))
  shift
  until "$@"; do
    kill -0 "$weston_pid" 2>/dev/null || fail "weston stopped while waiting for $what"
    [[ -z "$plimo_pid" ]] || kill -0 "$plimo_pid" 2>/dev/null ||
      fail "plimo stopped while waiting for $what"
    ((SECONDS < deadline)) || fail "no $what after ${limit}s"
    sleep 0.1
  done
}

# What the compositor last wrote about the windows on screen, into $facts.
declare -A facts
read_facts() {
  local key value
  facts=()
  while IFS='=' read -r key value; do facts[$key]=$value; done <"$work/facts"
}
window_shown() {
  read_facts
  ((facts[windows] > 0))
}
no_window() { ! window_shown; }

# Starts the program with the given settings, once the last one's window is gone, with the
# teardown held and SIGINT as it is for a program started from a terminal (a script's background
# job would ignore it).
start_plimo() {
  wait_until "the last window gone" no_window
  : >"$work/plimo.err"
  env --default-signal=INT WAYLAND_DISPLAY=plimo-test QT_QPA_PLATFORM=wayland "$@" \
    LD_PRELOAD="$hold" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$plimo" >"$work/plimo.out" 2>"$work/plimo.err" &
  plimo_pid=$!
}

# Waits for the program to end and checks how: $1 is the exit status wanted.
ended_with() {
  local deadline=$((SECONDS + limit)) status=0
  while kill -0 "$plimo_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "plimo still running ${limit}s after $2"
    sleep 0.1
  done
  wait "$plimo_pid" || status=$?
  plimo_pid=""
  ((status == $1)) || fail "plimo exited with status $status, not $1, after $2"
  [[ ! -s "$work/plimo.err" ]] || fail "plimo wrote to stderr"
  [[ ! -s "$work/plimo.out" ]] || fail "plimo wrote to stdout"
}

# Runs the program, drawing its own decorations (qt) or not (none), checks what the compositor
# knows of its window, lets it run, and has the compositor close it.
run_window() {
  local decorations=$1 settings=()
  if [[ "$decorations" == none ]]; then
    settings=(QT_WAYLAND_DISABLE_WINDOWDECORATION=1)
    echo "== without decorations of its own, as where the compositor draws them"
  else
    echo "== with the title bar and borders Qt draws on Weston"
  fi
  start_plimo "${settings[@]}"
  wait_until "window on screen" window_shown
  ((facts[windows] == 1)) || fail "the compositor shows ${facts[windows]} windows, not one"
  [[ "${facts[title]}" == Form1 ]] || fail "the window's title is '${facts[title]}', not Form1"
  [[ "${facts[app_id]}" == org.plimo.Plimo ]] ||
    fail "the window's application id is '${facts[app_id]}', not org.plimo.Plimo"
  echo "seen: title \"${facts[title]}\", application id \"${facts[app_id]}\""
  local min=${facts[min]} max=${facts[max]} geometry=${facts[geometry]} opaque=${facts[opaque]}
  local gx gy gw gh
  [[ "$min" != "0 0" && "$min" == "$max" ]] ||
    fail "the window's size is not fixed: minimum '$min', maximum '$max'"
  # Where the client area lies in the window: Qt marks it opaque; its own decorations around it
  # are not (their corners are round).
  [[ "$opaque" =~ ^(-?[0-9]+)\ (-?[0-9]+)\ ([0-9]+)\ ([0-9]+)$ ]] ||
    fail "the window's opaque region is '$opaque', not one rectangle: no client area to measure"
  local cx=${BASH_REMATCH[1]} cy=${BASH_REMATCH[2]} cw=${BASH_REMATCH[3]} ch=${BASH_REMATCH[4]}
  read -r gx gy gw gh <<<"$geometry"
  [[ "$cw $ch" == "$client" ]] ||
    fail "the client area (opaque region $opaque) is $cw x $ch, not ${client/ / x }"
  ((cx >= gx && cy >= gy && cx + cw <= gx + gw && cy + ch <= gy + gh)) ||
    fail "the client area ($opaque) is not inside the window geometry ($geometry)"
  # The fixed size is the window's size with its decorations, as the protocol has it; Qt releases
  # that counted only the client area announce that instead, which fixes the window all the same.
  [[ "$min" == "$gw $gh" || "$min" == "$client" ]] ||
    fail "the window is fixed at ${min/ / x }, neither its geometry ($gw x $gh) nor its client area"
  if [[ "$decorations" == none ]]; then
    [[ "$geometry" == "0 0 $client" && "$min" == "$client" ]] ||
      fail "without decorations of its own the window is not just its client area:" \
        "geometry $geometry, fixed at ${min/ / x }"
  fi
  echo "seen: fixed at ${min/ / x } (minimum = maximum), geometry ${gw} x ${gh} at $gx,$gy," \
    "client area $cw x $ch at $cx,$cy, decoration $((gw - cw)) x $((gh - ch))"

  # Still running a few seconds later, and still painting: the turn indicator blinks four times a
  # second, and each blink is a new commit. What it told the compositor stays as it was.
  local shown_at=$SECONDS first_commits=${facts[commits]}
  grep -v '^commits=' "$work/facts" >"$work/first"
  running_on() {
    read_facts
    ((SECONDS - shown_at >= 3 && facts[commits] - first_commits >= 6))
  }
  wait_until "3 s of blinking" running_on
  echo "running: $((facts[commits] - first_commits)) commits in the $((SECONDS - shown_at)) s" \
    "after it was first seen"
  grep -v '^commits=' "$work/facts" | diff "$work/first" - >&2 ||
    fail "what the window told the compositor changed while it ran (above)"
  [[ ! -s "$work/plimo.err" ]] || fail "plimo wrote to stderr while running"

  # The compositor asks the window to close, and the program ends of itself.
  kill -s RTMIN+1 "$weston_pid"
  ended_with 0 "its window was asked to close"
  echo "closed: plimo exited with status 0 and nothing on stderr"
}

export XDG_RUNTIME_DIR=$work
unset DISPLAY WAYLAND_SOCKET
WINDOW_FACTS=$work/facts weston --backend=headless-backend.so --socket=plimo-test --no-config \
  --idle-time=0 --modules="$plugin" --log="$work/weston.log" >"$work/weston.out" 2>&1 &
weston_pid=$!
wait_until "Weston socket" test -S "$work/plimo-test"
wait_until "close_windows plug-in" test -s "$work/facts"

run_window qt
run_window none
for signal in TERM INT; do
  echo "== ended by SIG$signal"
  start_plimo
  wait_until "window on screen" window_shown
  kill -s "$signal" "$plimo_pid"
  ended_with $((128 + $(kill -l "$signal"))) "SIG$signal"
  echo "ended: by SIG$signal"
done
