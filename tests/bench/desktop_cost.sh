#!/usr/bin/env bash
# desktop_cost.sh - what the desktop program costs beside the least a window
# of its size can cost, side by side in one run, on X (Xvfb) and on Wayland
# (a weston inside the Xvfb, as the window tests use it; the programs started
# with DISPLAY unset).
#
# The floor (desktop_floor) is a plain SDL2 window of the same size that
# presents a frame of one colour, scaled by 3, 30 times a second through its
# window surface (on Wayland SDL makes that surface through a renderer, for
# it as for the game). Each run starts both programs in turn, each on a fresh
# display, and measures:
#   - the time from exec to the first frame on screen ("Loading...") and to
#     the first menu frame (first_frame reads a pixel of the window every
#     half millisecond: one in the "L", one in the red selection frame; the
#     floor's frames are all that red, so both times are its first frame);
#   - resident memory, threads and OpenGL / Mesa / LLVM / DRI libraries
#     mapped, in the menu and mid-game;
#   - CPU in the idle menu over SECONDS;
#   - CPU while playing over SECONDS: B chooses a language, then a click on a
#     letter and a press of B alternate, about 5 a second, taking the letters
#     A to Z in turn (hits and misses, so the miss and dive animations run)
#     and answering every dialog with its first button.
# The floor gets the same keys and clicks. It prints, for each display, min /
# median / max of each figure for both, the ratio of the medians and the
# target. On Wayland the window is weston's output, which the program's
# window fills: the pixels are read there.
#
#   tests/bench/desktop_cost.sh [BUILD_DIR] [RUNS] [SECONDS] [DISPLAYS]
#                                        (default: build 5 10 "x11 wayland")
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-5}
seconds=${3:-10}
displays=${4:-x11 wayland}
source tests/support/xvfb.sh
source tests/support/weston.sh
require_tools Xvfb xdotool
[ "$displays" = x11 ] || require_tools weston
cmake --build "$build" --target plv desktop_floor first_frame -j6 >/dev/null
plv=$(realpath "$build/bin/plv")
floor=$(realpath "$build/bin/desktop_floor")
probe=$(realpath "$build/bin/first_frame")

work=$(mktemp -d)
probe_pid=""
pid=""
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$probe_pid" ] && { wait "$probe_pid" 2>/dev/null || true; }
  pid="" probe_pid=""
  weston_stop
  xvfb_stop
}
trap 'finish; rm -rf "$work"' EXIT

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
status_kib() { awk -v k="$1:" '$1 == k {print $2}' "/proc/$pid/status"; }
# libdrm and libgbm are not counted: libSDL2 itself links them, the floor too.
gl_libraries() {
  awk '{print $6}' "/proc/$pid/maps" | sort -u |
    grep -Ec '/(libGL|libEGL|libOpenGL|libglapi|libgallium|libLLVM|libvulkan|[^/]*_dri\.so)|/dri/' || true
}
all_libraries() { awk '$6 ~ /\.so/ {print $6}' "/proc/$pid/maps" | sort -u | wc -l; }
# Appends a figure of this run: record NAME VALUE (to $work/$kind.$who.NAME).
record() { echo "$2" >>"$work/$kind.$who.$1"; }
# SECONDS of the program's CPU while COMMAND runs, in % of one core.
cpu_during() {
  local before after
  before=$(cpu_ticks)
  "$@"
  after=$(cpu_ticks)
  awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * t / hz / s}'
}
# The player: at each 200 ms mark a click on the next letter, then B.
play() {
  local start=$EPOCHREALTIME step=0 letter=0 x y now wait
  while ((step < seconds * 5)); do
    if ((step % 2 == 0)); then
      if ((letter <= 8)); then x=$((8 + 19 * letter)) y=175
      elif ((letter <= 17)); then x=$((8 + 19 * (letter - 9))) y=196
      else x=$((18 + 19 * (letter - 18))) y=217; fi
      letter=$(((letter + 1) % 26))
      xdotool mousemove --window "$win" $((3 * (x + 8))) $((3 * (y + 9))) mousedown 1 sleep 0.05 mouseup 1
    else
      xdotool key --window "$win" x
    fi
    step=$((step + 1))
    now=$EPOCHREALTIME
    wait=$(awk -v s="$start" -v n="$now" -v k="$step" 'BEGIN {w = s + k * 0.2 - n; printf "%.3f", (w > 0 ? w : 0)}')
    sleep "$wait"
  done
}

# measure WHO NAME PROGRAM: one run of one program on the display $kind.
measure() {
  who=$1
  local name=$2 program=$3 line="" window=$2 run=()
  xvfb_start || { echo "desktop_cost: no X server" >&2; exit 1; }
  if [ "$kind" = wayland ]; then
    weston_start || { echo "desktop_cost: no Wayland compositor" >&2; exit 1; }
    window=$WESTON_WIN run=(env -u DISPLAY)
    xdotool mousemove 1279 1023   # weston draws the pointer in its output
  fi
  # (310, 346) lies in the "L" of "Loading...", (13, 409) in the menu's red
  # selection frame, three times enlarged; the floor is red all over.
  local first=310,346,ffffff
  [ "$who" = floor ] && first=310,346,ff0000
  TMPDIR=$work "$probe" "$window" "$first" 13,409,ff0000 -- "${run[@]}" "$program" >"$work/probe.out" &
  probe_pid=$!
  for _ in $(seq 240); do
    line=$(cat "$work/probe.out")
    [ -n "$line" ] && break
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$line" ] || { echo "desktop_cost: $name showed no first frame" >&2; exit 1; }
  read -r pid loading menu <<<"$line"
  record loading "$loading"
  record first "$menu"
  win=$window
  [ "$kind" = wayland ] || win=$(xdotool search --name "^$name\$" | head -n 1)
  xdotool windowfocus --sync "$win" >/dev/null 2>&1 || true
  sleep 1
  record idle "$(cpu_during sleep "$seconds")"
  record rss_menu "$(awk -v k="$(status_kib VmRSS)" 'BEGIN {printf "%.1f", k / 1024}')"
  record threads_menu "$(status_kib Threads)"
  record gl_menu "$(gl_libraries)"
  record libs_menu "$(all_libraries)"

  xdotool key --window "$win" x   # B: the first language
  sleep 1
  record playing "$(cpu_during play)"
  record rss_game "$(awk -v k="$(status_kib VmRSS)" 'BEGIN {printf "%.1f", k / 1024}')"
  record threads_game "$(status_kib Threads)"

  finish
}

for kind in $displays; do
  for run in $(seq "$runs"); do
    echo "$kind: run $run of $runs" >&2
    # Alternate which one goes first, so that neither always meets a warm cache.
    if ((run % 2)); then
      measure game PLV "$plv"
      measure floor "PLV floor" "$floor"
    else
      measure floor "PLV floor" "$floor"
      measure game PLV "$plv"
    fi
  done
done

# min median max of a figure's file
stats() { sort -g "$1" | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print v[1], m, v[NR]}'; }
row() {
  local label=$1 figure=$2 target=$3
  read -r g1 g2 g3 <<<"$(stats "$work/$kind.game.$figure")"
  read -r f1 f2 f3 <<<"$(stats "$work/$kind.floor.$figure")"
  awk -v l="$label" -v g1="$g1" -v g2="$g2" -v g3="$g3" -v f1="$f1" -v f2="$f2" -v f3="$f3" -v t="$target" 'BEGIN {
    r = f2 > 0 ? sprintf("%.2f", g2 / f2) : "-"
    printf "%-36s %8g %8g %8g   %8g %8g %8g   %6s   %s\n", l, g1, g2, g3, f1, f2, f3, r, t }'
}
# table KIND: the figures of one display, against its targets. On X the
# window needs no OpenGL; on Wayland SDL's renderer maps it for the floor
# too, so the game is held to the floor there.
table() {
  kind=$1
  local gl="0" threads="<= 2" playing="<= 8"
  [ "$kind" = wayland ] && gl="<= floor" threads="<= floor" playing="<= 1.5 x floor"
  echo "desktop_cost: $kind, $runs runs of each, CPU over $seconds s, $(nproc) cores, $(uname -m)"
  printf '%-36s %8s %8s %8s   %8s %8s %8s   %6s   %s\n' "" "game" "" "" "floor" "" "" "game/" ""
  printf '%-36s %8s %8s %8s   %8s %8s %8s   %6s   %s\n' "figure" "min" "median" "max" "min" "median" "max" "floor" "target"
  row "first frame after exec (ms)" loading ""
  row "first menu frame after exec (ms)" first "<= 1.3 x floor"
  row "resident memory, menu (MiB)" rss_menu "<= 1.4 x floor"
  row "resident memory, mid-game (MiB)" rss_game "<= 1.4 x floor"
  row "threads, menu" threads_menu "$threads"
  row "threads, mid-game" threads_game "$threads"
  row "GL/Mesa/LLVM/DRI libraries mapped" gl_menu "$gl"
  row "shared libraries mapped" libs_menu ""
  row "idle menu CPU (% of a core)" idle "<= 1.5 x floor"
  row "CPU while playing (% of a core)" playing "$playing"
}
first_table=yes
for kind in $displays; do
  [ $first_table = yes ] || echo
  first_table=no
  table "$kind"
done
