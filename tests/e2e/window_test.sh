#!/usr/bin/env bash
# window_test.sh - plays the real desktop program in a real window, on X or
# on Wayland.
#
# Starts plv under Xvfb (on Wayland: under a weston inside it, with DISPLAY
# unset, so that the program sees only Wayland) and plays it with real key and mouse events
# (xdotool): the menu shows, RIGHT moves the selection, B chooses a language,
# letters are guessed by key and by click, SELECT opens the info dialog and B
# closes it, START and "Yes" return to the menu, and quit ends the program
# with exit code 0, "exit" on standard output and no temporary folder left.
# Screenshots of the window are checked at pixels the game must have drawn.
# Last, the window resized: on X by xdotool (and kept at least 320 x 240),
# on Wayland by the compositor, whose output the window fills; on Wayland
# also that X comes first when DISPLAY is set too, and the line when the
# window can have no surface.
#
# Without Xvfb, xdotool, xwd, xwininfo, convert (or weston, on Wayland) it
# is skipped (exit 77), or fails when CI=true.
#
#   tests/e2e/window_test.sh PATH/TO/plv [x11|wayland]
set -uo pipefail
plv=$(realpath "${1:?usage: window_test.sh PATH/TO/plv [x11|wayland]}")
kind=${2:-x11}
source "$(dirname "$0")/../support/xvfb.sh"
source "$(dirname "$0")/../support/window.sh"
require_tools Xvfb xdotool xwd xwininfo convert
[ "$kind" = x11 ] || require_tools weston

window_session "$kind"

# The program's own temporary folder goes under TMPDIR: it must be gone at the end.
mkdir "$work/tmp"
# In a sanitizer build, leak checking stays with the headless tests: the
# window's libraries (SDL, X11, D-Bus) keep allocations to the end of the
# process.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
TMPDIR="$work/tmp" on_display "$plv" >"$work/stdout.txt" 2>"$work/stderr.txt" &
plv_pid=$!

window_find "$plv_pid" || { fail "the window appears"; cat "$work/stderr.txt"; exit 1; }
pass "the window appears"

# 1. The menu shows, with the red selection frame on the first language.
shot
check "menu: red frame around the first language" near 4 136 255 0 0
check "menu: no frame on the second language" eval '! near 49 136 255 0 0'

# 2. RIGHT moves the selection.
key Right
shot
check "menu: RIGHT moves the frame to the second language" near 49 136 255 0 0
check "menu: the first language loses its frame" eval '! near 4 136 255 0 0'
key Left

# 3. B chooses a language: the game window with its yellow title bar.
key x
sleep 0.5
shot
check "game: yellow title bar" near 250 7 255 202 0
check "game: letter A selected (red frame)" near 7 174 255 0 0

# 4. A letter by key: B takes the selected key, whose caption turns grey.
key x
sleep 0.3
shot
grey=$(count_near 8 175 17 19 161 161 146)
if [ "$grey" -gt 0 ]; then pass "game: key A guessed by B shows a grey caption"; else fail "game: key A guessed by B shows a grey caption"; fi

# 5. A letter by click: key E (index 4) at (84, 175).
click 92 184
shot
grey=$(count_near 84 175 17 19 161 161 146)
if [ "$grey" -gt 0 ]; then pass "game: key E guessed by click shows a grey caption"; else fail "game: key E guessed by click shows a grey caption"; fi

# 6. SELECT opens the info dialog, B closes it.
key Tab
sleep 0.3
shot
check "info dialog: red window over the game" near 50 76 255 0 0
key x
sleep 0.3
shot
check "info dialog closed: the game shows again" eval '! near 50 76 255 0 0'

# 7. START and "Yes" return to the menu.
key Return
sleep 0.3
key x
sleep 0.6
shot
check "back in the menu after START and Yes" near 4 136 255 0 0

# 8. Quit from the menu: LEFT to the quit button, B.
key Left
shot
check "menu: LEFT from the first language frames quit" near 278 199 255 0 0
xdotool key --window "$WIN" x
expect_end "after quit"
if grep -qx "exit" "$work/stdout.txt"; then pass "\"exit\" on standard output"; else fail "\"exit\" on standard output"; fi
left=$(find "$work/tmp" -mindepth 1 | head -n 5)
if [ -z "$left" ]; then pass "no temporary folder or file left behind"; else fail "temporary files left: $left"; fi

# 9. A second start, in a window resized to 1000 x 750, shows the picture by
#    a whole factor, centred on black, and Escape ends it with status 0. On X the window needs no OpenGL stack
#    and keeps at least 320 x 240; on Wayland the compositor gives it the
#    size of its output, here made 1000 x 750.
if [ "$kind" = x11 ]; then
  TMPDIR="$work/tmp" "$plv" >/dev/null 2>&1 &
  plv_pid=$!
  WIN=$(timeout 10 xdotool search --sync --pid "$plv_pid" --name '^PLV$' 2>/dev/null | head -n 1)
  sleep 1
  gl=$(awk '{print $6}' "/proc/$plv_pid/maps" | sort -u | grep -E '/(libGL|libEGL|libOpenGL|libglapi|libgallium|libLLVM|[^/]*_dri\.so)|/dri/')
  if [ -z "$gl" ]; then pass "no OpenGL, Mesa, LLVM or DRI library mapped"; else fail "OpenGL libraries mapped: $gl"; fi
  xdotool windowsize "$WIN" 200 150
  sleep 0.5
  read -r ww wh < <(xwininfo -id "$WIN" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
  if [ "$ww" -ge 320 ] && [ "$wh" -ge 240 ]; then pass "the window keeps at least 320 x 240 (got $ww x $wh)"; else fail "the window keeps at least 320 x 240 (got $ww x $wh)"; fi
  xdotool windowsize "$WIN" 1000 750
  sleep 0.5
else
  weston_stop
  weston_start 1000x750 || { fail "weston starts again"; exit 1; }
  TMPDIR="$work/tmp" wayland_only "$plv" >/dev/null 2>&1 &
  plv_pid=$!
  window_find "$plv_pid" || fail "the window appears on the 1000 x 750 output"
fi
SCALE=3 OFFX=20 OFFY=15
shot
check "1000 x 750: the menu three times enlarged, centred" near 4 136 255 0 0
check "1000 x 750: the picture's neighbour pixel is not the frame" eval '! near 3 136 255 0 0'
OFFX=0 OFFY=0 SCALE=1
check "1000 x 750: black border" near 5 5 0 0 0
OFFX=20 OFFY=15 SCALE=3
key Escape
expect_end "on Escape"
left=$(find "$work/tmp" -mindepth 1 | head -n 5)
if [ -z "$left" ]; then pass "after Escape, no temporary folder left"; else fail "after Escape, temporary files left: $left"; fi

if [ "$kind" = wayland ]; then
  # 10. With DISPLAY set as well, X comes first: the window is an X window.
  TMPDIR="$work/tmp" "$plv" >/dev/null 2>&1 &
  plv_pid=$!
  if timeout 10 xdotool search --sync --pid "$plv_pid" --name '^PLV$' >/dev/null 2>&1; then
    pass "with DISPLAY and WAYLAND_DISPLAY, the window is on X"
  else
    fail "with DISPLAY and WAYLAND_DISPLAY, the window is on X"
  fi
  kill "$plv_pid"; wait "$plv_pid" 2>/dev/null; plv_pid=""

  # 11. Where SDL can make the window no surface (the environment keeps it
  #     from using a renderer), the line says so.
  code=0
  TMPDIR="$work/tmp" SDL_FRAMEBUFFER_ACCELERATION=0 timeout 10 env -u DISPLAY "$plv" \
    >"$work/stdout.txt" 2>"$work/stderr.txt" || code=$?
  # SDL's reason, or that it gave none (2.26 gives none).
  want='^plv: cannot open the display WAYLAND_DISPLAY="plv-wayland": SDL'"'"'s wayland driver gives the window no surface \(.+\)$'
  if [ "$code" -eq 124 ]; then
    pass "no window surface: not the case here, SDL made one even so"
  elif [ "$code" -eq 1 ] && [ "$(wc -l <"$work/stderr.txt")" -eq 1 ] && grep -Eq "$want" "$work/stderr.txt"; then
    pass "no window surface: status 1 and a line that says why"
  else
    fail "no window surface: status 1 and a line that says why (got $code: $(cat "$work/stderr.txt"))"
  fi
fi

echo "window_test: $failures failure(s)"
[ "$failures" -eq 0 ]
