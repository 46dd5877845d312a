#!/usr/bin/env bash
# idle_cpu.sh - how much of one core the desktop program uses while it sits
# in the language menu, under Xvfb, for 10 seconds.
#
#   tests/bench/idle_cpu.sh [BUILD_DIR] [SECONDS]     (default: build, 10)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
seconds=${2:-10}
plv=$(realpath "$build/bin/plv")
display=""
for n in $(seq 150 199); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $plv_pid $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display "$plv" >/dev/null 2>&1 &
plv_pid=$!
sleep 2   # start-up and the first menu frames
ticks() { awk '{print $14 + $15}' "/proc/$plv_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN {printf "idle in the menu: %.2f %% of one core over %d s (target: at most 5 %%)\n", 100 * t / hz / s, s}'
