#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program runs natively on Wayland: on a headless Weston of its own it tells the
# compositor its title Form1, its application id org.plimo.Plimo and a fixed size around its
# 548 x 414 client area, keeps running and painting with nothing said on stderr but the protocol
# trace, and when the compositor asks its window to close (xdg_toplevel.close, sent by the
# close_windows plug-in on a signal of its own) it exits with status 0, again saying nothing.
# It is run twice: as it comes, drawing its own title bar and borders as Qt does on Weston, and
# with Qt's decorations turned off, as on a desktop whose compositor draws them.
# Usage: wayland_test.sh PLIMO CLOSE_WINDOWS_PLUGIN
set -euo pipefail
plimo=$1
plugin=$(realpath "$2")  # Weston looks for a module by any other name in its own folder
reader=$(dirname "$0")/wayland/window_trace.awk
limit=90  # seconds allowed for each step: generous, for a busy machine and sanitizer builds
# The client area: the board and the panel beside it (kClientSize in window/layout.h).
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
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "FAIL: $*" >&2
  for log in weston.log weston.out plimo.out plimo.err; do
    [[ -s "$work/$log" ]] || continue
    echo "--- $log (last 40 lines)" >&2
    tail -n 40 "$work/$log" >&2
  done
  exit 1
}

# Polls until the command succeeds, failing after $limit seconds or when Weston or the program
# (while it is meant to run) has stopped.
wait_until() {
  local what=$1 deadline=$((SECONDS + limit))
  shift
  until "$@"; do
    kill -0 "$weston_pid" 2>/dev/null || fail "weston stopped while waiting for $what"
    # A program that has just stopped may have written what is waited for on its way out (the
    # close request, say), so the trace is read once more before that counts as a failure.
    if [[ -n "$plimo_pid" ]] && ! kill -0 "$plimo_pid" 2>/dev/null; then
      "$@" && return
      fail "plimo stopped while waiting for $what"
    fi
    ((SECONDS < deadline)) || fail "no $what after ${limit}s"
    sleep 0.1
  done
}

# What the program asked of the compositor for its window, read from the protocol trace it
# writes to stderr (WAYLAND_DEBUG=1) by window_trace.awk, into $window; what else it wrote to
# stderr into $stray. A trace this cannot read fails the test: it never passes unread. It is read
# from a copy that ends at its last whole line, since the program may be half-way through one.
declare -A window
stray=""
read_trace() {
  local line key unreadable="" unread=0
  window=()
  stray=""
  cat "$work/plimo.err" >"$work/trace"
  [[ ! -s "$work/trace" || "$(tail -c 1 "$work/trace" | wc -l)" == 1 ]] || sed -i '$d' "$work/trace"
  while IFS= read -r line; do
    key=${line%%=*}
    case $key in
      stray) stray+=${line#stray=}$'\n' ;;
      unreadable)
        ((++unread > 10)) || unreadable+=${line#unreadable=}$'\n'
        ;;
      *) window[$key]=${line#*=} ;;
    esac
  done < <(awk -f "$reader" "$work/trace")
  ((unread == 0)) ||
    fail "cannot read $unread line(s) of the protocol trace (in neither form libwayland is known" \
      "to write); the first of them:"$'\n'"$unreadable"
  [[ -n "${window[closed]:-}" ]] || fail "$reader gave no reading of the trace"
  return 0
}
# Whether the trace so far says: $1 is one of the keys above, $2 the value wanted.
trace_says() {
  read_trace
  [[ "${window[$1]}" == "$2" ]]
}
# A trace that has run for a while and shows no protocol message at all is in a form unknown here.
trace_has_messages() {
  read_trace
  ((window[messages] > 0)) && return 0
  [[ -z "$stray" ]] || fail "plimo's stderr holds no protocol message this can read:"$'\n'"$stray"
  return 1
}

# Runs the program, drawing its own decorations (qt) or not (none), checks what it tells the
# compositor about its window, lets it run, and has the compositor close it.
run_window() {
  local decorations=$1 settings=()
  if [[ "$decorations" == none ]]; then
    settings=(QT_WAYLAND_DISABLE_WINDOWDECORATION=1)
    echo "== without decorations of its own, as where the compositor draws them"
  else
    echo "== with the title bar and borders Qt draws on Weston"
  fi
  : >"$work/plimo.err"
  env WAYLAND_DISPLAY=plimo-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "${settings[@]}" \
    "$plimo" >"$work/plimo.out" 2>"$work/plimo.err" &
  plimo_pid=$!

  # The first frame: a buffer committed once the compositor's first configure is acknowledged.
  wait_until "protocol trace" trace_has_messages
  wait_until "acknowledged configure" trace_says acked 1
  wait_until "first frame" trace_says framed 1

  # What the window asked for, as in force at its first frame.
  [[ "${window[title]}" == Form1 ]] || fail "the window's title is '${window[title]}', not Form1"
  [[ "${window[app_id]}" == org.plimo.Plimo ]] ||
    fail "the window's application id is '${window[app_id]}', not org.plimo.Plimo"
  echo "seen: title \"${window[title]}\", application id \"${window[app_id]}\""
  local min=${window[min]} max=${window[max]} geometry=${window[geometry]}
  local opaque=${window[opaque]} gx gy gw gh
  [[ -n "$min" && "$min" == "$max" ]] ||
    fail "the window's size is not fixed: minimum '$min', maximum '$max'"
  [[ -n "$geometry" ]] || fail "the window never told the compositor its geometry"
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
  # second, and each blink is a new frame.
  local shown_at=$SECONDS first_frames=${window[frames]}
  running_on() {
    read_trace
    ((SECONDS - shown_at >= 3 && window[frames] - first_frames >= 6))
  }
  wait_until "3 s of blinking" running_on
  echo "running: $((window[frames] - first_frames)) frames in the $((SECONDS - shown_at)) s" \
    "after the first"
  [[ -z "$stray" ]] || fail "plimo wrote to stderr while running:"$'\n'"$stray"
  [[ -z "${window[changed]}" ]] || fail "the window changed its size after its first frame:" \
    "${window[changed]}"

  # The compositor asks the window to close, and the program ends of itself.
  kill -s "$close_signal" "$weston_pid"
  wait_until "close request sent to plimo" trace_says closed 1
  echo "seen: xdg_toplevel.close received"
  local deadline=$((SECONDS + limit)) status=0
  while kill -0 "$plimo_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "plimo still running ${limit}s after its window was closed"
    sleep 0.1
  done
  wait "$plimo_pid" || status=$?
  plimo_pid=""
  ((status == 0)) || fail "plimo exited with status $status after its window was closed"
  read_trace
  [[ -z "$stray" ]] || fail "plimo wrote to stderr:"$'\n'"$stray"
  [[ ! -s "$work/plimo.out" ]] || fail "plimo wrote to stdout: $(cat "$work/plimo.out")"
  echo "closed: plimo exited with status 0 and nothing on stderr beyond the protocol trace"
}

export XDG_RUNTIME_DIR=$work
unset DISPLAY WAYLAND_SOCKET
weston --backend=headless-backend.so --socket=plimo-test --no-config --idle-time=0 \
  --modules="$plugin" --log="$work/weston.log" >"$work/weston.out" 2>&1 &
weston_pid=$!
wait_until "Weston socket" test -S "$work/plimo-test"
wait_until "close_windows plug-in" grep -q 'close-windows: signal [0-9]* closes' "$work/weston.log"
close_signal=$(sed -n 's/.*close-windows: signal \([0-9]*\) closes.*/\1/p' "$work/weston.log")

run_window qt
run_window none
