#!/usr/bin/env bash
# hostile_surroundings_test.sh - the real desktop program under hostile
# surroundings, on a fresh Xvfb display: no display or a wrong one, closed
# standard descriptors, SIGHUP, SIGQUIT and SIGPIPE, a FIFO, a folder or a
# short file in place of PFont.bpa, a picture or GP2X_PLV.sbx, a picture
# missing or cut short, a TMPDIR that is missing, a file, read-only or
# relative, and the folder a killed run left.
# For each case of the table: what is printed on each stream, the exit
# status, that nothing is written outside the private folder (a listing of
# the whole work folder before and after, and of links planted where a wrong
# path would write), that nothing is left behind, and that the program ends
# within a few seconds.
#
#   tests/runtime/hostile_surroundings_test.sh PATH/TO/plv PATH/TO/pack_container
set -uo pipefail
plv=$(realpath "${1:?usage: hostile_surroundings_test.sh PATH/TO/plv PATH/TO/pack_container}")
pack=$(realpath "${2:?usage: hostile_surroundings_test.sh PATH/TO/plv PATH/TO/pack_container}")
data=$(dirname "$plv")
source "$(dirname "$0")/../support/xvfb.sh"
require_tools Xvfb xwininfo

work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
# SDL, X11 and D-Bus keep allocations to the end of the process.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

"$pack" "$work/GP2X_PLV.sbx" "$data"/grafica/*.png || { echo "cannot pack the container"; exit 1; }
# A display number that no server has.
for n in $(seq 700 799); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { no_server=":$n"; break; }
done

# ---------------------------------------------------------------------------
# The surroundings. Each case prepares $work/game (the program's folder) and
# $work/tmp, sets ENV (for env) and START (the folder it is started from).
# ---------------------------------------------------------------------------

# game_folder plain|container|both: the program with its font and pictures.
game_folder() {
  rm -rf "$work/game" "$work/start" "$work/tmp" "$work/victim"
  mkdir -p "$work/game" "$work/start" "$work/tmp" "$work/victim"
  echo "keep me" >"$work/victim/file"
  cp "$plv" "$work/game/plv"
  cp "$data/PFont.bpa" "$work/game/"
  case $1 in
    plain | both) cp -r "$data/grafica" "$work/game/" ;;&
    container | both) cp "$work/GP2X_PLV.sbx" "$work/game/" ;;
  esac
  ENV=(TMPDIR="$work/tmp")
  START="$work/start"
}

prepare() {
  case $1 in
    plain) game_folder plain ;;
    container) game_folder container ;;
    no-display) game_folder plain; ENV=(-u DISPLAY "${ENV[@]}") ;;
    no-server) game_folder plain; ENV+=(DISPLAY="$no_server") ;;
    malformed) game_folder plain; ENV+=(DISPLAY="not a display") ;;
    no-compositor) game_folder plain; ENV=(-u DISPLAY "${ENV[@]}" XDG_RUNTIME_DIR="$work/tmp" WAYLAND_DISPLAY=plv-none) ;;
    driver-asked) game_folder plain; ENV=(-u DISPLAY "${ENV[@]}" SDL_VIDEODRIVER=offscreen) ;;
    font-missing) game_folder plain; rm "$work/game/PFont.bpa" ;;
    font-short) game_folder plain; head -c 100 "$data/PFont.bpa" >"$work/game/PFont.bpa" ;;
    font-fifo) game_folder plain; rm "$work/game/PFont.bpa"; mkfifo "$work/game/PFont.bpa" ;;
    font-folder) game_folder plain; rm "$work/game/PFont.bpa"; mkdir "$work/game/PFont.bpa" ;;
    fifos)
      game_folder plain
      rm "$work/game/grafica/pim2.png"; mkfifo "$work/game/grafica/pim2.png"
      mkfifo "$work/game/GP2X_PLV.sbx"
      ;;
    picture-missing) game_folder plain; rm "$work/game/grafica/pim2.png" ;;
    picture-cut) game_folder plain; head -c 100 "$data/grafica/pim2.png" >"$work/game/grafica/pim2.png" ;;
    tmpdir-missing) game_folder container; ENV=(TMPDIR="$work/tmp/missing") ;;
    tmpdir-file) game_folder container; rm -r "$work/tmp"; echo x >"$work/tmp"; ENV=(TMPDIR="$work/tmp") ;;
    tmpdir-read-only) game_folder container; ENV=(TMPDIR=/proc/self) ;;
    tmpdir-relative)
      # Relative to the folder it is started from; the same name in the
      # program's folder is a link to a victim, which must stay untouched.
      game_folder container
      mkdir "$work/start/rel"
      ln -s "$work/victim" "$work/game/rel"
      ENV=(TMPDIR=rel)
      ;;
    killed-before)
      game_folder container
      # A run killed outright leaves its folder; a planted look-alike that is
      # a link to the victim is never followed.
      env "${ENV[@]}" "$work/game/plv" >/dev/null 2>&1 &
      local killed=$!
      for _ in $(seq 100); do compgen -G "$work/tmp/plv-$killed-*" >/dev/null && break; sleep 0.05; done
      kill -9 $killed; wait $killed 2>/dev/null
      compgen -G "$work/tmp/plv-$killed-*" >/dev/null || fail "the killed run left no folder to remove"
      ln -s "$work/victim" "$work/tmp/plv-$killed-Zz9Zz9"
      ;;
  esac
}

# What the listings leave out: the program's own output files.
listing() { (cd "$work" && find . -mindepth 1 ! -path './logs*' -printf '%p %y %s\n' | sort); }
mnt_listing() { ls -la /mnt/sd 2>&1; }

# ---------------------------------------------------------------------------
# The table
#   name | surroundings | streams | wait for | then | status | last line on
#   standard output | lines on standard error (a pattern each, ';' between)
# streams: files (stdout and stderr to files), closed-out (>&-), closed-all
# (<&- >&- 2>&-), pipe (stdout through head -n 1). wait for: window, output
# (the last picture has been looked up), folder (the private folder
# exists), unpacked (the last picture has been unpacked from the container,
# so start-up got past "Loading..."), or - (the program ends by itself).
# "-" for output not checked. Standard error has as many lines as there are
# patterns, and each pattern matches exactly one of them, in any order.
# ---------------------------------------------------------------------------
# Without a folder for temporary files, each picture of the container has its
# line.
no_unpacking=""
for picture in "$data"/grafica/*.png; do
  no_unpacking+=";^plv: picture grafica/$(basename "$picture"): in GP2X_PLV\.sbx, but there is no folder for temporary files to unpack it into$"
done
cases=(
  "SIGTERM ends the game|plain|files|window|TERM|0|exit|"
  "SIGHUP ends the game as SIGTERM does|container|files|output|HUP|0|exit|"
  "SIGQUIT ends the game as SIGTERM does|container|files|output|QUIT|0|exit|"
  "DISPLAY unset|no-display|files|-||1||^plv: no display: DISPLAY is not set$"
  "a display with no server|no-server|files|-||1||^plv: cannot open the display DISPLAY=\":[0-9]+\" \(no server answers there, or the name is malformed\)$"
  "a malformed display name|malformed|files|-||1||^plv: cannot open the display DISPLAY=\"not a display\" \(no server answers there, or the name is malformed\)$"
  "a Wayland display with no compositor|no-compositor|files|-||1||^plv: cannot open the display WAYLAND_DISPLAY=\"plv-none\" \(no server answers there, or the name is malformed\)$"
  "a driver named in SDL_VIDEODRIVER is honoured|driver-asked|files|folder|TERM|0|exit|"
  "PFont.bpa missing|font-missing|files|-||3|exit|^plv: runtime error 3 \(file read failed\): PFont.bpa cannot be opened in $work/game \(missing, or not a regular file\)$"
  "PFont.bpa short|font-short|files|-||3|exit|^plv: runtime error 3 \(file read failed\): PFont.bpa ends after 100 bytes$"
  "PFont.bpa a FIFO|font-fifo|files|-||3|exit|^plv: runtime error 3 \(file read failed\): PFont.bpa cannot be opened in $work/game \(missing, or not a regular file\)$"
  "PFont.bpa a folder|font-folder|files|-||3|exit|^plv: runtime error 3 \(file read failed\): PFont.bpa cannot be opened in $work/game \(missing, or not a regular file\)$"
  "a picture and the container FIFOs|fifos|files|output|TERM|0|exit|^plv: picture grafica/pim2\.png: not a regular file$"
  "a picture missing|picture-missing|files|output|TERM|0|exit|^plv: picture grafica/pim2\.png: missing$"
  "a picture cut short|picture-cut|files|output|TERM|0|exit|^plv: picture grafica/pim2\.png: cannot be decoded \(damaged, cut short, or not PNG or BMP\)$"
  "standard output closed|container|closed-out|unpacked|TERM|0|-|"
  "all three standard descriptors closed|container|closed-all|unpacked|TERM|0|-|-"
  "standard output closed by its reader (SIGPIPE)|container|pipe|unpacked|TERM|0|-|"
  "TMPDIR missing|tmpdir-missing|files|output|TERM|0|exit|^plv: cannot make a private folder for temporary files in .*/tmp/missing \(No such file or directory\): pictures are taken from plain files only\$$no_unpacking"
  "TMPDIR a regular file|tmpdir-file|files|output|TERM|0|exit|^plv: cannot make a private folder for temporary files in .*/tmp \(Not a directory\): pictures are taken from plain files only\$$no_unpacking"
  "TMPDIR read-only|tmpdir-read-only|files|output|TERM|0|exit|^plv: cannot make a private folder for temporary files in /proc/self \(.*\): pictures are taken from plain files only\$$no_unpacking"
  "TMPDIR relative|tmpdir-relative|files|folder|TERM|0|exit|"
  "the folder of a killed run is removed|killed-before|files|folder|TERM|0|exit|"
)

# The line on standard output after which the pictures are loaded.
ready_line() {
  case $1 in
    fifos | picture-*) echo "LOADSPRITE: failed to open file: grafica/pim2.png" ;;
    *) echo "grafica/tuffo09.png" ;;
  esac
}

# Stdout lines a case must show besides its last one.
expected_output() {
  case $1 in
    fifos | picture-missing) echo "LOADSPRITE: failed to open file: grafica/pim2.png"; echo "can't open(1): grafica/pim2.png" ;;
    picture-cut) echo "LOADSPRITE: failed to open file: grafica/pim2.png" ;;
    tmpdir-*) [ "$1" = tmpdir-relative ] || echo "can't open(3): grafica/mainmenu2.png" ;;
  esac
}

failures=0
fail() { echo "FAIL - $name: $*"; failures=$((failures + 1)); ok=no; }

xvfb_start 800x600x24 || { echo "Xvfb did not start"; exit 1; }

for c in "${cases[@]}"; do
  IFS='|' read -r name surroundings streams waitfor signal status want_last want_err <<<"$c"
  ok=yes
  prepare "$surroundings"
  mkdir -p "$work/logs"
  : >"$work/logs/out"; : >"$work/logs/err"; rm -f "$work/logs/pipe"
  reader=""
  before=$(listing); mnt_before=$(mnt_listing)

  cd "$START" || exit 1
  case $streams in
    files) env "${ENV[@]}" "$work/game/plv" </dev/null >"$work/logs/out" 2>"$work/logs/err" & pid=$! ;;
    closed-out) env "${ENV[@]}" "$work/game/plv" </dev/null >&- 2>"$work/logs/err" & pid=$! ;;
    closed-all) env "${ENV[@]}" "$work/game/plv" <&- >&- 2>&- & pid=$! ;;
    pipe)
      mkfifo "$work/logs/pipe"
      head -n 1 <"$work/logs/pipe" >"$work/logs/out" & reader=$!
      env "${ENV[@]}" "$work/game/plv" </dev/null >"$work/logs/pipe" 2>"$work/logs/err" & pid=$!
      ;;
  esac
  cd "$work" || exit 1

  # Wait for the state in which the signal goes in (5 s at most).
  ready=no
  for _ in $(seq 100); do
    case $waitfor in
      window) xwininfo -root -tree 2>/dev/null | grep -q '"PLV"' && ready=yes ;;
      output) grep -qF "$(ready_line "$surroundings")" "$work/logs/out" && ready=yes ;;
      folder) compgen -G "$work/start/rel/plv-$pid-*" >/dev/null || compgen -G "$work/tmp/plv-$pid-*" >/dev/null && ready=yes ;;
      unpacked) compgen -G "$work/tmp/plv-*/sbx??tuffo09.png" >/dev/null && ready=yes ;;
      -) ready=yes ;;
    esac
    [ $ready = yes ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  [ $ready = yes ] || fail "never reached '$waitfor'"
  if [ "$surroundings" = tmpdir-relative ] && [ $ready = yes ]; then
    compgen -G "$work/start/rel/plv-$pid-*" >/dev/null || fail "the private folder is not in the folder it was started from"
  fi
  if [ "$streams" = pipe ]; then
    # The reader has gone: the program must outlive its failed writes.
    for _ in $(seq 100); do [ -s "$work/logs/out" ] && break; sleep 0.05; done
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "ended when its reader went away"
  fi
  [ -n "$signal" ] && [ $ready = yes ] && { sleep 0.3; kill -"$signal" "$pid" 2>/dev/null; }

  ended=no
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || { ended=yes; break; }
    sleep 0.05
  done
  if [ $ended = no ]; then
    fail "still running 5 s later"
    kill -9 "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  code=$?
  pid=""
  [ -n "$reader" ] && wait "$reader" 2>/dev/null

  [ $ended = yes ] && [ "$code" -ne "$status" ] && fail "exit status $code, not $status"
  last=$(tail -n 1 "$work/logs/out")
  if [ "$want_last" != "-" ] && [ "$streams" != pipe ] && [ "$last" != "$want_last" ]; then
    fail "last line on standard output '$last', not '$want_last'"
  fi
  while IFS= read -r line; do
    [ -n "$line" ] && ! grep -qxF "$line" "$work/logs/out" && fail "standard output lacks '$line'"
  done < <(expected_output "$surroundings")
  if [ "$want_err" != "-" ]; then
    got_err=$(cat "$work/logs/err")
    if [ -z "$want_err" ]; then
      [ -z "$got_err" ] || fail "standard error: $(head -n 3 <<<"$got_err")"
    else
      IFS=';' read -ra patterns <<<"$want_err"
      if [ "$(wc -l <<<"$got_err")" -ne "${#patterns[@]}" ]; then
        fail "standard error has $(wc -l <<<"$got_err") lines, not ${#patterns[@]}: '$got_err'"
      else
        for pattern in "${patterns[@]}"; do
          [ "$(grep -Ec "$pattern" <<<"$got_err")" -eq 1 ] || fail "standard error '$got_err', not one line /$pattern/"
        done
      fi
    fi
  fi

  # Nothing written outside the private folder, nothing left behind.
  after=$(listing)
  [ "$surroundings" = killed-before ] && before=$(grep -v '^\./tmp/plv-[0-9]*-[A-Za-z0-9]\{6\}\( d\|/\)' <<<"$before")
  [ "$after" = "$before" ] || fail "the work folder changed: $(diff <(echo "$before") <(echo "$after") | head -n 6 | tr '\n' ' ')"
  [ "$(mnt_listing)" = "$mnt_before" ] || fail "/mnt/sd changed"
  [ "$(cat "$work/victim/file")" = "keep me" ] && [ "$(ls "$work/victim")" = file ] || fail "the victim folder changed"

  [ $ok = yes ] && echo "ok   - $name"
  [ $ok = yes ] || sed -n 1,5p "$work/logs/err"
  rm -rf "$work/logs"
done

echo "hostile_surroundings_test: $failures failure(s)"
[ "$failures" -eq 0 ]
