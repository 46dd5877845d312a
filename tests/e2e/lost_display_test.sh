#!/usr/bin/env bash
# lost_display_test.sh - the display goes away under the real desktop
# program: the X server (Xvfb), or the Wayland compositor (a weston inside
# the Xvfb, the program started with DISPLAY unset), killed with SIGTERM or
# SIGKILL, in the idle menu or in the middle of a word just after letters
# were played. Each time the program must end within 5 s with status 1 (the
# display status, never the 0 of a quit), standard error must hold one
# "plv:" line that says the display was lost and names it, standard output
# must end with "exit", and the folder for temporary files must be gone.
#
# Without Xvfb, weston, xdotool, xwd, xwininfo or convert it is skipped
# (exit 77), or fails when CI=true.
#
#   tests/e2e/lost_display_test.sh PATH/TO/plv
set -uo pipefail
plv=$(realpath "${1:?usage: lost_display_test.sh PATH/TO/plv}")
source "$(dirname "$0")/../support/xvfb.sh"
source "$(dirname "$0")/../support/window.sh"
require_tools Xvfb weston xdotool xwd xwininfo convert
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d)
trap window_cleanup EXIT

# display | signal | when | the one line standard error must have
cases=(
  "x11|TERM|menu|^plv: lost the display DISPLAY=\":[0-9]+\" \(the X server went away\)$"
  "x11|KILL|menu|^plv: lost the display DISPLAY=\":[0-9]+\" \(the X server went away\)$"
  "x11|TERM|mid-word|^plv: lost the display DISPLAY=\":[0-9]+\" \(the X server went away\)$"
  "x11|KILL|mid-word|^plv: lost the display DISPLAY=\":[0-9]+\" \(the X server went away\)$"
  "wayland|TERM|menu|^plv: lost the display WAYLAND_DISPLAY=\"plv-wayland\" \(the Wayland compositor went away\)$"
  "wayland|KILL|menu|^plv: lost the display WAYLAND_DISPLAY=\"plv-wayland\" \(the Wayland compositor went away\)$"
  "wayland|TERM|mid-word|^plv: lost the display WAYLAND_DISPLAY=\"plv-wayland\" \(the Wayland compositor went away\)$"
  "wayland|KILL|mid-word|^plv: lost the display WAYLAND_DISPLAY=\"plv-wayland\" \(the Wayland compositor went away\)$"
)

for c in "${cases[@]}"; do
  IFS='|' read -r DISPLAY_KIND sig when line <<<"$c"
  echo "# $DISPLAY_KIND, SIG$sig, $when"
  rm -rf "$work/tmp" && mkdir "$work/tmp"
  xvfb_start || { fail "Xvfb starts"; continue; }
  if [ "$DISPLAY_KIND" = wayland ] && ! weston_start; then fail "weston starts"; xvfb_stop; continue; fi
  TMPDIR="$work/tmp" on_display "$plv" >"$work/stdout.txt" 2>"$work/stderr.txt" &
  plv_pid=$!
  if window_find "$plv_pid"; then
    if [ "$when" = mid-word ]; then
      key x        # the first language
      sleep 0.3
      click 92 184 # the letter E
      xdotool key --window "$WIN" x   # B: the letter A, and the display goes at once
    fi
    if [ "$DISPLAY_KIND" = wayland ]; then kill -"$sig" "$WESTON_PID"; else kill -"$sig" "$XVFB_PID"; fi
    expect_end "when the display goes away" 1
    lost=$(grep -c '^plv: ' "$work/stderr.txt")
    if [ "$lost" -eq 1 ] && grep -Eq "$line" "$work/stderr.txt"; then
      pass "one plv: line that names the lost display"
    else
      fail "one plv: line that names the lost display (standard error: $(tr '\n' ' ' <"$work/stderr.txt"))"
    fi
    if [ "$(tail -n 1 "$work/stdout.txt")" = exit ]; then pass "\"exit\" on standard output"; else fail "\"exit\" on standard output"; fi
    left=$(find "$work/tmp" -mindepth 1 | head -n 3)
    if [ -z "$left" ]; then pass "no temporary folder left behind"; else fail "temporary files left: $left"; fi
  else
    fail "the window appears"
    sed -n 1,5p "$work/stderr.txt"
  fi
  [ -n "$plv_pid" ] && { kill -9 "$plv_pid" 2>/dev/null; wait "$plv_pid" 2>/dev/null; plv_pid=""; }
  weston_stop
  xvfb_stop
done

echo "lost_display_test: $failures failure(s)"
[ "$failures" -eq 0 ]
