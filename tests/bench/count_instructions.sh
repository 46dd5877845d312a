#!/usr/bin/env bash
# Counts the instructions of one menu frame, one game frame mid-word, one
# message-box frame and the start of the game up to its first menu frame,
# with callgrind, and prints them beside the console's budget per frame.
#
#   tests/bench/count_instructions.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
bench=$build/bin/plv_bench
if [ ! -x "$bench" ]; then
  cmake --build "$build" --target plv_bench -j"$(nproc)" >/dev/null
fi
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# piece, runs, target (instructions per run or frame)
pieces=("startup 1 20000000" "menu 50 1000000" "game 50 2000000" "msgbox 50 0")
budget=6700000   # 200 MHz at 30 frames per second

printf '%-34s %14s %14s %12s\n' "piece" "instructions" "target" "of a frame"
status=0
for p in "${pieces[@]}"; do
  read -r name runs target <<<"$p"
  log=$out/$name.log
  # callgrind counts every step of a "rep movsb/stosb" as one instruction,
  # which would charge memcpy and memset one instruction per byte: keep glibc
  # on its vector loops instead.
  GLIBC_TUNABLES=glibc.cpu.x86_rep_movsb_threshold=2147483647:glibc.cpu.x86_rep_stosb_threshold=2147483647 \
  valgrind --tool=callgrind --toggle-collect=plv_measured_region \
    --callgrind-out-file="$out/$name.cg" "$bench" --count "$name" "$runs" >"$log" 2>&1
  total=$(awk '/^(summary|totals):/ {print $2; exit}' "$out/$name.cg")
  frames=$(sed -n 's/.* \([0-9]*\) frames presented.*/\1/p' "$log")
  divisor=$runs
  [ "$name" = msgbox ] && divisor=$frames
  per=$((total / divisor))
  case $name in
    startup) label="start-up to the first menu frame" ;;
    menu) label="menu frame" ;;
    game) label="game frame (mid-word)" ;;
    msgbox) label="message-box frame" ;;
  esac
  shown_target=$target
  [ "$target" = 0 ] && shown_target="-"
  printf '%-34s %14d %14s %11d%%\n' "$label" "$per" "$shown_target" $((per * 100 / budget))
  if [ "$target" != 0 ] && [ "$per" -gt "$target" ]; then status=1; fi
done
echo "budget per frame: about $budget cycles (200 MHz / 30 frames per second)"
exit $status
