#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program runs natively on Wayland: on a headless Weston of its own it tells the
# compositor its title Form1, its application id org.plimo.Plimo and its fixed 548 x 414 size,
# keeps running and painting with nothing said on stderr but the protocol trace, and when the
# compositor asks its window to close (xdg_toplevel.close, sent by the close_windows plug-in on
# SIGUSR2) it exits with status 0, again saying nothing.
# Usage: wayland_test.sh PLIMO CLOSE_WINDOWS_PLUGIN
set -euo pipefail
plimo=$1
plugin=$(realpath "$2")  # Weston looks for a module by any other name in its own folder
limit=90  # seconds allowed for each step: generous, for a busy machine and sanitizer builds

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
    [[ -z "$plimo_pid" ]] || kill -0 "$plimo_pid" 2>/dev/null ||
      fail "plimo stopped while waiting for $what"
    ((SECONDS < deadline)) || fail "no $what after ${limit}s"
    sleep 0.1
  done
}

# What the program said to or heard from the compositor (WAYLAND_DEBUG lines start with a
# bracketed timestamp), and what else it wrote to stderr.
trace() { grep -E '^\[ *[0-9]+\.[0-9]+\] ' "$work/plimo.err" || true; }
said() { trace | grep -qE "$1"; }
other_stderr() { grep -vE '^\[ *[0-9]+\.[0-9]+\] ' "$work/plimo.err" || true; }
commits() { trace | grep -cE ' -> wl_surface@[0-9]+\.commit\(\)' || true; }

export XDG_RUNTIME_DIR=$work
unset DISPLAY WAYLAND_SOCKET
weston --backend=headless-backend.so --socket=plimo-test --no-config --idle-time=0 \
  --modules="$plugin" --log="$work/weston.log" >"$work/weston.out" 2>&1 &
weston_pid=$!
wait_until "Weston socket" test -S "$work/plimo-test"
wait_until "close_windows plug-in" grep -q 'close-windows: SIGUSR2' "$work/weston.log"

WAYLAND_DISPLAY=plimo-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
  "$plimo" >"$work/plimo.out" 2>"$work/plimo.err" &
plimo_pid=$!

# The first frame: a buffer attached once the compositor's first configure is acknowledged.
wait_until "acknowledged configure" said ' -> xdg_surface@[0-9]+\.ack_configure\('
wait_until "first frame" said ' -> wl_surface@[0-9]+\.attach\(wl_buffer@'

expect=(
  ' -> xdg_toplevel@[0-9]+\.set_title\("Form1"\)$'
  ' -> xdg_toplevel@[0-9]+\.set_app_id\("org\.plimo\.Plimo"\)$'
  ' -> xdg_toplevel@[0-9]+\.set_min_size\(548, 414\)$'
  ' -> xdg_toplevel@[0-9]+\.set_max_size\(548, 414\)$'
)
for line in "${expect[@]}"; do
  said "$line" || fail "plimo never sent a request matching '$line'"
  echo "seen: $(trace | grep -E "$line" | tail -n 1)"
done

# Still running a few seconds later, and still painting: the turn indicator blinks four times a
# second, and each blink is a new frame.
shown_at=$SECONDS
first_commits=$(commits)
running_on() { ((SECONDS - shown_at >= 3 && $(commits) - first_commits >= 6)); }
wait_until "3 s of blinking" running_on
echo "running: $(($(commits) - first_commits)) frames in the $((SECONDS - shown_at)) s after the first"
stray=$(other_stderr)
[[ -z "$stray" ]] || fail "plimo wrote to stderr while running:"$'\n'"$stray"

# The compositor asks the window to close, and the program ends of itself.
kill -USR2 "$weston_pid"
wait_until "close request sent to plimo" said '^\[ *[0-9.]+\] xdg_toplevel@[0-9]+\.close\(\)$'
echo "seen: $(trace | grep -E 'xdg_toplevel@[0-9]+\.close\(\)' | tail -n 1)"
deadline=$((SECONDS + limit))
while kill -0 "$plimo_pid" 2>/dev/null; do
  ((SECONDS < deadline)) || fail "plimo still running ${limit}s after its window was closed"
  sleep 0.1
done
status=0
wait "$plimo_pid" || status=$?
plimo_pid=""
((status == 0)) || fail "plimo exited with status $status after its window was closed"
stray=$(other_stderr)
[[ -z "$stray" ]] || fail "plimo wrote to stderr:"$'\n'"$stray"
[[ ! -s "$work/plimo.out" ]] || fail "plimo wrote to stdout: $(cat "$work/plimo.out")"
echo "closed: plimo exited with status 0 and nothing on stderr beyond the protocol trace"
