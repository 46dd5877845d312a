#!/usr/bin/env bash
# input_timing_test.sh - presses made while the game is not looking, in the
# real desktop program under Xvfb with real mouse and key events (xdotool):
#   - quick taps of about 25 ms, one after the other, each take their letter,
#     also those that land in the miss animation of the one before;
#   - a click and a B press during the dive leave the Game Over question up
#     and waiting; a fresh click on "Yes" then answers it;
#   - the mouse button held from the dive across the question's opening and
#     released afterwards answers nothing; B then answers it;
#   - the mouse button held from the dive, let go and pressed again at once
#     on "No" (a quick second click) answers it;
#   - the small "?" and "X" buttons, SELECT and START still open their
#     dialogs, and a click answers each;
#   - B's second key (X) tapped right after its first (D) is let go takes
#     the framed letter;
#   - VOL+ with VOL- (Page Down with Page Up) down together for 60 ms during
#     the dive ends the program, with exit code 0.
# Screenshots of the window are checked at pixels the game must have drawn.
# The checks of one step rely on the ones before them: once one fails, the
# rest of the step fail as not tested instead of passing on a wrong screen.
# Without Xvfb, xdotool, xwd, xwininfo or ImageMagick it is skipped (exit
# 77), or fails when CI=true.
#
#   tests/e2e/input_timing_test.sh PATH/TO/plv
set -uo pipefail
plv=$(realpath "${1:?usage: input_timing_test.sh PATH/TO/plv}")
source "$(dirname "$0")/../support/xvfb.sh"
source "$(dirname "$0")/../support/window.sh"
require_tools Xvfb xdotool xwd xwininfo convert compare

window_session
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
TMPDIR="$work" "$plv" >"$work/stdout.txt" 2>"$work/stderr.txt" &
plv_pid=$!
window_find "$plv_pid" || { fail "the window appears"; cat "$work/stderr.txt"; exit 1; }

# The red of a dialog's window (info, quit, Game Over) and the yellow of the
# win dialog's, at a pixel inside each of them; a used key's grey caption.
dialog_red() { near 60 125 255 0 0; }
dialog_yellow() { near 60 125 255 255 0; }
# Letter L's key: its box (LX, LY, 17 x 19) on the board.
letter_box() {
  local i=$(( $(printf '%d' "'$1") - 65 ))
  if [ $i -lt 9 ]; then LX=$(( 8 + 19 * i )) LY=175
  elif [ $i -lt 18 ]; then LX=$(( 8 + 19 * (i - 9) )) LY=196
  else LX=$(( 18 + 19 * (i - 18) )) LY=217; fi
}
used() { letter_box "$1"; [ "$(count_near "$LX" "$LY" 17 19 161 161 146)" -gt 0 ]; }
# The letter the red selection frame is around, or nothing.
framed() {
  local L
  for L in {A..Z}; do
    letter_box "$L"
    near $((LX - 1)) $((LY - 1)) 255 0 0 && near $((LX + 8)) $((LY - 1)) 255 0 0 && { echo "$L"; return; }
  done
}
in_play() { near 250 7 255 202 0 && ! dialog_red && ! dialog_yellow; }
in_menu() { ! near 250 7 255 202 0 && ! dialog_red && ! dialog_yellow; }

# step NAME: a new step; step_check NAME COMMAND...: a check of the step,
# which fails as not tested once an earlier check of the step has failed.
step_ok=1
step() { step_ok=1; echo "# $1"; }
step_check() {
  if [ "$step_ok" -eq 0 ]; then fail "$1 (not tested: an earlier check of this step failed)"; return; fi
  local before=$failures
  check "$@"
  [ "$failures" -eq "$before" ] || step_ok=0
}
step_fail() { fail "$1"; step_ok=0; }

# Letters from the rarest on, so that a word is lost rather than found.
rare="QXYWKJZHFBGVPMDUCLSNTROIAE"
# Guesses the next letters of $rare, one at a time, until the dive runs
# (the well's part of the screen changes between two looks at a still
# game); a word found on the way is acknowledged and the next one played.
lose_word() {
  local letters=$1 k L
  for ((k = 0; k < ${#letters}; k++)); do
    L=${letters:k:1}
    letter_box "$L"; tap $((LX + 8)) $((LY + 9))
    sleep 0.6; shot "$work/a.png"; sleep 0.25; shot "$work/b.png"
    region_differs 80 130 120 44 "$work/a.png" "$work/b.png" && return 0
    cp "$work/b.png" "$work/shot.png"
    if dialog_yellow; then key x; sleep 0.3; letters=$rare; k=-1; fi
  done
  return 1
}

key x   # the first language
sleep 0.5

step "1. Quick taps, 120 ms apart: the miss animation of one runs about 400 ms."
shot
step_check "the game is in play" in_play
quick=QXYWK
for ((k = 0; k < ${#quick}; k++)); do
  letter_box "${quick:k:1}"; tap $((LX + 8)) $((LY + 9)); sleep 0.12
done
sleep 0.8
shot
for ((k = 0; k < ${#quick}; k++)); do
  check "a 25 ms tap on ${quick:k:1} takes it" used "${quick:k:1}"
done

step "2. A click where \"No\" will be, and B, during the dive."
if lose_word "${rare:${#quick}}"; then
  point 176 154; xdotool mousedown 1 sleep 0.1 mouseup 1
  xdotool key --window "$WIN" x
  sleep 2.5; shot
  step_check "a click and B during the dive leave the Game Over question up" dialog_red
  sleep 1; shot
  step_check "and it still waits a second later" dialog_red
  click 146 154   # "Yes"
  shot
  step_check "a fresh click on Yes answers it" eval '! dialog_red'
  step_check "with a new word: Q is free again" in_play
  step_check "Q is free again" eval '! used Q'
else
  step_fail "the first word is lost"
fi

step "3. The button held from the dive until after the question opens."
if [ "$step_ok" -eq 1 ] && lose_word "$rare"; then
  point 176 154; xdotool mousedown 1; sleep 2.8; xdotool mouseup 1; sleep 0.8
  shot
  step_check "a press held from the dive into the question answers nothing" dialog_red
  key x   # B on "Yes"
  sleep 0.3; shot
  step_check "B answers it" eval '! dialog_red'
  step_check "with a new word" in_play
  step_check "Q is free again" eval '! used Q'
else
  step_fail "the second word is lost"
fi

step "4. The button held from the dive, let go and pressed again at once on \"No\"."
if [ "$step_ok" -eq 1 ] && lose_word "$rare"; then
  point 176 154; xdotool mousedown 1; sleep 2.8; shot
  step_check "the question is up, the button still held" dialog_red
  xdotool mouseup 1 mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.6
  shot
  step_check "a quick second click on No answers it" eval '! dialog_red'
  step_check "and No leads to the menu" in_menu
  [ "$step_ok" -eq 1 ] && key x   # the first language again
  sleep 0.3; shot
  step_check "a new game starts" in_play
else
  step_fail "the third word is lost"
fi

# 5. Every way into a dialog, each answered by a click: "?" and SELECT open
#    the info (its "OK" at (159, 164)), "X" and START the quit question
#    ("No" at (176, 144)), after which the word goes on.
open_and_click() {
  local how=$1 x=$2 y=$3
  shift 3
  step "5. $how"
  shot
  step_check "the game is in play before $how" in_play
  [ "$step_ok" -eq 1 ] && "$@"
  sleep 0.5; shot
  step_check "$how opens its dialog" dialog_red
  [ "$step_ok" -eq 1 ] && click "$x" "$y"
  shot
  step_check "a click answers the dialog $how opened" eval '! dialog_red'
  step_check "and the game goes on" in_play
}
open_and_click "the ? button" 159 164 click 295 6
open_and_click "SELECT" 159 164 key Tab
open_and_click "the X button" 176 144 click 311 6
open_and_click "START" 176 144 key Return

step "6. B's second key right after its first."
shot
first=$(framed)
step_check "a letter is framed" test -n "$first"
if [ "$step_ok" -eq 1 ]; then
  # D held: it takes the framed letter; RIGHT moves the frame to the next
  # free letter meanwhile. Then D up, X down and up, within a millisecond.
  xdotool keydown --window "$WIN" d; sleep 0.15
  second=$first
  for _ in $(seq 25); do
    xdotool key --window "$WIN" Right; sleep 0.15; shot
    second=$(framed)
    [ -n "$second" ] && [ "$second" != "$first" ] && ! used "$second" && break
  done
  xdotool keyup --window "$WIN" d keydown --window "$WIN" x keyup --window "$WIN" x
  sleep 0.8; shot
  step_check "D took the framed letter $first" used "$first"
  step_check "X tapped as D is let go takes the next framed letter ${second:-?}" used "${second:-?}"
fi

step "7. VOL+ with VOL- for 60 ms during the dive."
shot
if in_play && lose_word "$rare"; then
  xdotool keydown --window "$WIN" Next keydown --window "$WIN" Prior sleep 0.06 \
          keyup --window "$WIN" Prior keyup --window "$WIN" Next
  expect_end "on VOL+ with VOL- during the dive"
  grep -qx exit "$work/stdout.txt" && pass "standard output ends with exit" || fail "standard output ends with exit"
else
  fail "a word is lost to reach the dive"
fi

echo "input_timing_test: $failures failure(s)"
[ "$failures" -eq 0 ]
