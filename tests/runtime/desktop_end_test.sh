#!/usr/bin/env bash
# desktop_end_test.sh - every way out of the desktop backend ends the program
# through EndProgram: SIGINT and SIGTERM while frames are presented and during
# a busy wait, the X server going away under the program, both at once (what
# Ctrl+C does to a shell's whole group), and the hand-over to a "gp2xmenu"
# found beside the executable. Each case runs on a fresh Xvfb display and
# must end within a few seconds with its exit code (0; 1 and one line that
# names the display when the display went away), print "exit" (or start the
# menu program instead) and leave no temporary folder behind. Without Xvfb it
# is skipped (exit 77), or fails when CI=true.
#
#   tests/runtime/desktop_end_test.sh PATH/TO/desktop_probe
set -uo pipefail
probe=$(realpath "${1:?usage: desktop_end_test.sh PATH/TO/desktop_probe}")
[ -x "$probe" ] || { echo "desktop_end_test: $probe is missing"; exit 1; }
source "$(dirname "$0")/../support/xvfb.sh"
require_tools Xvfb

work=$(mktemp -d)
probe_pid=""
cleanup() {
  [ -n "$probe_pid" ] && kill -9 "$probe_pid" 2>/dev/null
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
# SDL, X11 and D-Bus keep allocations to the end of the process.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# A menu program beside a copy of the probe: the end hands over to it.
mkdir "$work/menu"
cp "$probe" "$work/menu/desktop_probe"
printf '#!/bin/sh\necho "menu started"\n' >"$work/menu/gp2xmenu"
chmod +x "$work/menu/gp2xmenu"

# mode: what the probe does; target: who gets the signal (program, display
# or both); expect: the last line the program prints; status: its exit code.
cases=(
  "frames program INT  exit 0"
  "frames program TERM exit 0"
  "busy   program INT  exit 0"
  "busy   program TERM exit 0"
  "frames display TERM exit 1"
  "busy   display TERM exit 1"
  "frames both    INT  exit 0"
  "frames relaunch INT menu-started 0"
)
lost_line='^plv: lost the display DISPLAY=":[0-9]+" \(the X server went away\)$'

failures=0
for c in "${cases[@]}"; do
  read -r mode target sig expect status <<<"$c"
  name="$mode, $target, SIG$sig"
  rm -rf "$work/tmp" && mkdir "$work/tmp"
  : >"$work/out"

  if ! xvfb_start 800x600x24; then
    echo "FAIL - $name: Xvfb did not start"
    failures=$((failures + 1))
    continue
  fi

  program=$probe
  [ "$target" = relaunch ] && program="$work/menu/desktop_probe"
  TMPDIR="$work/tmp" "$program" "$mode" >"$work/out" 2>"$work/err" &
  probe_pid=$!
  for _ in $(seq 200); do grep -q '^ready$' "$work/out" && break; sleep 0.05; done
  sleep 0.3

  case $target in
    program | relaunch) kill -"$sig" "$probe_pid" ;;
    display) kill -"$sig" "$XVFB_PID" ;;
    both) kill -"$sig" "$XVFB_PID" "$probe_pid" ;;
  esac

  ended=no
  for _ in $(seq 100); do
    kill -0 "$probe_pid" 2>/dev/null || { ended=yes; break; }
    sleep 0.05
  done
  if [ $ended = no ]; then
    echo "FAIL - $name: still running 5 s later"
    kill -9 "$probe_pid" 2>/dev/null
    failures=$((failures + 1))
  else
    wait "$probe_pid"
    code=$?
    last=$(tail -n 1 "$work/out" | tr ' ' '-')
    left=$(find "$work/tmp" -mindepth 1 | head -n 3)
    lines=$(grep -c '^plv: ' "$work/err")
    lost=$(grep -Ec "$lost_line" "$work/err")
    if [ "$status" = 1 ]; then want_lines=1; else want_lines=0; fi
    if [ "$code" -ne "$status" ] || [ "$last" != "$expect" ] || [ -n "$left" ] ||
       [ "$lines" -ne "$want_lines" ] || [ "$lost" -ne "$want_lines" ]; then
      echo "FAIL - $name: exit code $code (not $status), last line '$last', $lines plv: line(s), left behind '$left'"
      sed -n 1,5p "$work/err"
      failures=$((failures + 1))
    else
      echo "ok   - $name"
    fi
  fi
  probe_pid=""
  xvfb_stop
done

echo "desktop_end_test: $failures failure(s)"
[ "$failures" -eq 0 ]
