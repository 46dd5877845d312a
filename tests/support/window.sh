# window.sh - sourced by the tests that play build/bin/plv in a real X window
# (after xvfb.sh, with the display started): finding the window, looking at
# it and sending it real key and mouse events with xdotool.
#
#   window_session        makes the scratch folder $work, starts the display
#                         and, at exit, stops the program ($plv_pid) and the
#                         display and removes $work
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
#   expect_end HOW        the program ($plv_pid) ends within 5 s of HOW, with
#                         exit code 0
#   pass / fail / check   one result line each; fail counts into $failures
SCALE=3 OFFX=0 OFFY=0 WIN="" SHOTS=0
work="" plv_pid="" failures=0

window_session() {
  work=$(mktemp -d)
  trap window_cleanup EXIT
  xvfb_start || { fail "Xvfb starts"; exit 1; }
}

window_cleanup() {
  [ -n "$plv_pid" ] && kill "$plv_pid" 2>/dev/null
  xvfb_stop
  rm -rf "$work"
}

window_find() {
  local pid=$1 ww wh
  WIN=""
  for _ in $(seq 100); do
    WIN=$(xdotool search --pid "$pid" --name '^PLV$' 2>/dev/null | head -n 1)
    [ -n "$WIN" ] && break
    sleep 0.1
  done
  [ -n "$WIN" ] || return 1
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
  for _ in $(seq 50); do kill -0 "$plv_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$plv_pid" 2>/dev/null; then
    fail "the program ends $1"
    return
  fi
  local code=0
  wait "$plv_pid" || code=$?
  plv_pid=""
  if [ "$code" -eq 0 ]; then pass "exit code 0"; else fail "exit code 0 (got $code)"; sed -n 1,40p "$work/stderr.txt"; fi
}

pass() { echo "ok   - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }
# check NAME COMMAND...: for near, the failure names the pixel it found.
check() {
  if "${@:2}"; then pass "$1"
  elif [ "$2" = near ]; then fail "$1 (pixel: $(pixel "$3" "$4"))"
  else fail "$1"; fi
}
