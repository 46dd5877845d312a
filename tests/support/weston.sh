# weston.sh - sourced after xvfb.sh by the tests that show a program on a
# Wayland display: a weston compositor inside the Xvfb already started, on
# its X11 backend (pointer and keyboard come in through X, so xdotool drives
# them) drawn with pixman, under kiosk-shell, which gives the one window the
# whole output. The output is an X window: xwd takes its picture.
#
#   weston_start [WxH]   starts weston on $DISPLAY with an output of W x H
#                        (default 960x720) and a private XDG_RUNTIME_DIR;
#                        exports WAYLAND_DISPLAY and XDG_RUNTIME_DIR, sets
#                        WESTON_PID and WESTON_WIN (the output's X window)
#                        once both are there; returns non-zero, with
#                        weston's log, when it is not up within 5 s
#   weston_stop          stops it and removes its folder (safe to call twice)
#   wayland_only CMD...  runs CMD with DISPLAY unset: it sees only Wayland
WESTON_PID="" WESTON_WIN="" WESTON_DIR=""

weston_start() {
  local size=${1:-960x720} renderer=--use-pixman major
  major=$(weston --version 2>/dev/null | sed -n 's/^weston \([0-9]*\).*/\1/p')
  # Weston 12 and later name the renderer this way.
  [ "${major:-0}" -ge 12 ] && renderer=--renderer=pixman
  WESTON_DIR=$(mktemp -d)
  chmod 700 "$WESTON_DIR"
  XDG_RUNTIME_DIR=$WESTON_DIR weston --no-config --backend=x11-backend.so "$renderer" \
    --shell=kiosk-shell.so --socket=plv-wayland --idle-time=0 \
    --width="${size%x*}" --height="${size#*x}" >"$WESTON_DIR/log" 2>&1 &
  WESTON_PID=$!
  export XDG_RUNTIME_DIR=$WESTON_DIR WAYLAND_DISPLAY=plv-wayland
  local line
  for _ in $(seq 50); do
    line=$(xwininfo -root -tree 2>/dev/null | grep -m 1 '"Weston Compositor')
    WESTON_WIN=$(awk '{print $1}' <<<"$line")
    [ -n "$WESTON_WIN" ] && [ -S "$WESTON_DIR/plv-wayland" ] && return 0
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "weston.sh: weston did not come up: $(tail -n 5 "$WESTON_DIR/log" | tr '\n' ' ')" >&2
  weston_stop
  return 1
}

weston_stop() {
  if [ -n "$WESTON_PID" ]; then
    kill "$WESTON_PID" 2>/dev/null
    wait "$WESTON_PID" 2>/dev/null
  fi
  [ -n "$WESTON_DIR" ] && rm -rf "$WESTON_DIR"
  WESTON_PID="" WESTON_WIN="" WESTON_DIR=""
}

wayland_only() { env -u DISPLAY "$@"; }
