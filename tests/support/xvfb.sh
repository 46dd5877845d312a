# xvfb.sh - sourced by the shell tests and benchmarks that need an X display.
#
#   xvfb_start [WxHxD]   starts a fresh Xvfb on a display number of its own
#                        choosing, exports DISPLAY and sets XVFB_PID; returns
#                        non-zero when no server came up within 5 s
#   xvfb_stop            stops that server (safe to call twice)
#   require_tools T...   every tool T is on the PATH; when one is missing it
#                        prints why and exits with 77 (the test is skipped), or
#                        with 1 when CI=true, where a missing tool fails the run
XVFB_PID=""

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

xvfb_start() {
    local screen=${1:-1280x1024x24} fifo_dir
    fifo_dir=$(mktemp -d)
    mkfifo "$fifo_dir/display"
    # The server writes the display number it chose, then keeps running.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
    XVFB_PID=$!
    local number=""
    read -r -t 5 number <"$fifo_dir/display" || true
    rm -rf "$fifo_dir"
    [ -n "$number" ] || { xvfb_stop; return 1; }
    export DISPLAY=":$number"
}

xvfb_stop() {
    [ -n "$XVFB_PID" ] || return 0
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
}
