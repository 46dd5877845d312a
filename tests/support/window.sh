# window.sh - sourced by the tests that play build/bin/plv in a real window
# (after xvfb.sh): finding the window, looking at it and sending it real key
# and mouse events with xdotool. On X the window is the program's own; on
# Wayland it is the output of a weston inside the Xvfb (weston.sh), which the
# program's window fills.
#
#   window_session [x11|wayland]
#                         makes the scratch folder $work, starts the display
#                         (DISPLAY_KIND, default x11) and, at exit, stops the
#                         program ($plv_pid) and the display and removes $work
#   on_display CMD...     runs CMD on that display (on Wayland, DISPLAY unset)
#   window_find PID       waits up to 10 s for the program's window; sets WIN
#                         and the picture's place in it (SCALE, OFFX, OFFY)
#   shot                  takes a screenshot of the window into $work/shot.png
#                         (with E2E_SHOTS=DIR each one is kept there too)
#   pixel X Y             colour of screen pixel (x, y) of the last shot, "r,g,b"
#   near X Y R G B        pixel (x, y) is within 8 of r, g, b (RGB565 rounding)
#   count_near X Y W H R G B
#                         screen pixels near r, g, b in the box x, y, w, h
#   region_differs X Y W H A.png B.png
#                         the screen box differs between two shots
#   key KEY...            key presses, then a pause for the game to see them
#   click X Y             a click of 150 ms at screen pixel (x, y)
#   tap X Y               a click of about 25 ms
#   expect_end HOW [CODE] the program ($plv_pid) ends within 5 s of HOW, with
#                         exit code CODE (default 0)
#   pass / fail / check   one result line each; fail counts into $failures
SCALE=3 OFFX=0 OFFY=0 WIN="" SHOTS=0 DISPLAY_KIND=x11
work="" plv_pid="" failures=0
source "$(dirname "${BASH_SOURCE[0]}")/weston.sh"

window_session() {
  DISPLAY_KIND=${1:-x11}
  work=$(mktemp -d)
  trap window_cleanup EXIT
  xvfb_start || { fail "Xvfb starts"; exit 1; }
  [ "$DISPLAY_KIND" = x11 ] || weston_start || { fail "weston starts"; exit 1; }
}

window_cleanup() {
  [ -n "$plv_pid" ] && kill "$plv_pid" 2>/dev/null
  weston_stop
  xvfb_stop
  rm -rf "$work"
}

on_display() {
  if [ "$DISPLAY_KIND" = wayland ]; then wayland_only "$@"; else "$@"; fi
}

# On Wayland: the output shows more than one colour once the program has
# drawn (the pointer is moved off it first, as weston draws it there).
wayland_window_find() {
  local pid=$1
  WIN=$WESTON_WIN
  xdotool mousemove 1279 1023
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 1
    [ "$(xwd -silent -id "$WIN" | convert xwd:- -format %k info:)" -gt 1 ] && return 0
    sleep 0.1
  done
  return 1
}

window_find() {
  local pid=$1 ww wh
  WIN=""
  if [ "$DISPLAY_KIND" = wayland ]; then
    wayland_window_find "$pid" || return 1
  else
    for _ in $(seq 100); do
      WIN=$(xdotool search --pid "$pid" --name '^PLV$' 2>/dev/null | head -n 1)
      [ -n "$WIN" ] && break
      sleep 0.1
    done
    [ -n "$WIN" ] || return 1
  fi
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || xdotool windowfocus --sync "$WIN" >/dev/null 2>&1
  sleep 1
  # The 320 x 240 screen scaled by a whole factor, centred.
  read -r ww wh < <(xwininfo -id "$WIN" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
  SCALE=$(( ww / 320 < wh / 240 ? ww / 320 : wh / 240 ))
  OFFX=$(( (ww - 320 * SCALE) / 2 )); OFFY=$(( (wh - 240 * SCALE) / 2 ))
}

shot() {
  local out=${1:-$work/shot.png}
  xwd -silent -id "$WIN" | convert xwd:- "png:$out"
  SHOTS=$((SHOTS + 1))
  [ -n "${E2E_SHOTS:-}" ] && cp "$out" "$E2E_SHOTS/shot$SHOTS.png"
  return 0
}

pixel() {
  local px=$(( OFFX + $1 * SCALE + SCALE / 2 )) py=$(( OFFY + $2 * SCALE + SCALE / 2 ))
  convert "$work/shot.png" -format "%[fx:int(255*p{$px,$py}.r)],%[fx:int(255*p{$px,$py}.g)],%[fx:int(255*p{$px,$py}.b)]" info:
}

near() {
  local got r g b
  got=$(pixel "$1" "$2"); IFS=, read -r r g b <<<"$got"
  (( ${r#-} - $3 <= 8 && $3 - r <= 8 && g - $4 <= 8 && $4 - g <= 8 && b - $5 <= 8 && $5 - b <= 8 ))
}

count_near() {
  local cx=$(( OFFX + $1 * SCALE )) cy=$(( OFFY + $2 * SCALE )) cw=$(( $3 * SCALE )) ch=$(( $4 * SCALE ))
  # Within 8 in each component, as near: summed over the box's histogram.
  convert "$work/shot.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage -depth 8 -format %c histogram:info: |
    awk -v r="$5" -v g="$6" -v b="$7" -v scale=$((SCALE * SCALE)) '
      function far(a, c) { return a - c > 8 || c - a > 8 }
      { n = $1 + 0; sub(/^[^(]*\(/, ""); split($0, c, /[,)]/)
        if (!far(c[1], r) && !far(c[2], g) && !far(c[3], b)) total += n }
      END { print int(total / scale) }'
}

region_differs() {
  local crop="$(( $3 * SCALE ))x$(( $4 * SCALE ))+$(( OFFX + $1 * SCALE ))+$(( OFFY + $2 * SCALE ))" n
  convert "$5" -crop "$crop" +repage "png:$work/region-a.png"
  convert "$6" -crop "$crop" +repage "png:$work/region-b.png"
  n=$(compare -metric AE "$work/region-a.png" "$work/region-b.png" null: 2>&1)
  [ "${n%% *}" != 0 ]
}

key() { xdotool key --window "$WIN" "$@"; sleep 0.4; }

# Moves the pointer to screen pixel (x, y) first.
point() {
  xdotool mousemove --window "$WIN" $(( OFFX + $1 * SCALE + SCALE / 2 )) $(( OFFY + $2 * SCALE + SCALE / 2 ))
  sleep 0.1
}
click() { point "$1" "$2"; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.5; }
tap() { point "$1" "$2"; xdotool mousedown 1 sleep 0.025 mouseup 1; }

expect_end() {
  local want=${2:-0}
  for _ in $(seq 50); do kill -0 "$plv_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$plv_pid" 2>/dev/null; then
    fail "the program ends $1"
    return
  fi
  local code=0
  wait "$plv_pid" || code=$?
  plv_pid=""
  if [ "$code" -eq "$want" ]; then pass "exit code $want"; else fail "exit code $want (got $code)"; sed -n 1,40p "$work/stderr.txt"; fi
}

pass() { echo "ok   - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }
# check NAME COMMAND...: for near, the failure names the pixel it found.
check() {
  if "${@:2}"; then pass "$1"
  elif [ "$2" = near ]; then fail "$1 (pixel: $(pixel "$3" "$4"))"
  else fail "$1"; fi
}
