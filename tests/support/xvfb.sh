# xvfb.sh - sourced by the shell tests and benchmarks that need an X display.
#
#   xvfb_start [WxHxD]   starts a fresh Xvfb on a display number of its own
#                        choosing, exports DISPLAY and sets XVFB_PID once the
#                        display answers; a server that does not come up
#                        within 5 s is stopped and another one tried, three
#                        times at most; returns non-zero when none did
#   xvfb_stop            stops that server (safe to call twice)
#   require_tools T...   every tool T is on the PATH; when one is missing it
#                        prints why and exits with 77 (the test is skipped), or
#                        with 1 when CI=true, where a missing tool fails the run
XVFB_PID="" XVFB_LOG=""

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 && continue
        if [ "${CI:-}" = true ]; then
            echo "$(basename "$0"): $tool is missing (CI=true: failing instead of skipping)"
            exit 1
        fi
        echo "$(basename "$0"): $tool is missing, skipped"
        exit 77
    done
}

# One server: its display number through -displayfd; its own output goes
# to XVFB_LOG, shown when it does not come up.
xvfb_launch() {
    local screen=$1 fifo_dir number=""
    fifo_dir=$(mktemp -d)
    mkfifo "$fifo_dir/display"
    XVFB_LOG=$(mktemp)
    # The server writes the display number it chose, then keeps running.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo_dir/display" >"$XVFB_LOG" 2>&1 &
    XVFB_PID=$!
    read -r -t 5 number <"$fifo_dir/display" || true
    rm -rf "$fifo_dir"
    [ -n "$number" ] || return 1
    export DISPLAY=":$number"
}

# The display answers a client (when xwininfo is there to ask), within 5 s.
xvfb_answers() {
    command -v xwininfo >/dev/null 2>&1 || return 0
    for _ in $(seq 50); do
        xwininfo -root >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

xvfb_start() {
    local screen=${1:-1280x1024x24} try
    for try in 1 2 3; do
        xvfb_launch "$screen" && xvfb_answers && return 0
        echo "xvfb.sh: the X server did not come up (try $try of 3): $(tail -n 5 "$XVFB_LOG" 2>/dev/null | tr '\n' ' ')" >&2
        xvfb_stop
    done
    return 1
}

xvfb_stop() {
    [ -n "$XVFB_LOG" ] && rm -f "$XVFB_LOG"
    XVFB_LOG=""
    [ -n "$XVFB_PID" ] || return 0
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
}
