#!/usr/bin/env bash
# play_test.sh - ./play.sh as a new user meets it: on a fresh copy of the
# source tree (no build folder), with no display. The first run says in one
# line on standard output that it builds the game and where the build's
# output goes, builds it, and the game then ends with status 1 and its one
# line about the missing display; a second run has nothing to build and
# says nothing of its own.
#
#   tests/e2e/play_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$(realpath "${1:?usage: play_test.sh SOURCE_DIR}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
pass() { echo "ok   - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }

# A fresh copy: the tracked files and the work not yet committed, no build.
mkdir "$work/src"
tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/src" -xf -

no_display="plv: no display: DISPLAY is not set"
building='^play\.sh: building the game \(about 15 s the first time\); its output goes to build/play\.log$'

# run N: one run of ./play.sh with no display; checks its status, standard
# error and the lines it says itself (a pattern, or "" for none).
run() {
  local n=$1 said=$2 code=0 out err
  (cd "$work/src" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ./play.sh) \
    >"$work/out$n" 2>"$work/err$n" || code=$?
  out=$(cat "$work/out$n") err=$(cat "$work/err$n")
  if [ "$code" -eq 1 ]; then pass "run $n: status 1 (no display)"; else fail "run $n: status 1 (got $code)"; fi
  if [ "$err" = "$no_display" ]; then pass "run $n: the game's one line on standard error"
  else fail "run $n: standard error is '$no_display' (got: $(head -n 5 <<<"$err"))"; fi
  if [ -z "$said" ]; then
    if [ -z "$out" ]; then pass "run $n: nothing on standard output"; else fail "run $n: standard output is empty (got: $out)"; fi
  elif [ "$(wc -l <<<"$out")" -eq 1 ] && grep -Eq "$said" <<<"$out"; then
    pass "run $n: one line says that it builds"
  else
    fail "run $n: one line says that it builds (got: $out)"
  fi
}

run 1 "$building"
[ -x "$work/src/build/bin/plv" ] && [ -s "$work/src/build/play.log" ] && pass "the game and build/play.log are there" ||
  fail "the game and build/play.log are there"
run 2 ""

echo "play_test: $failures failure(s)"
[ "$failures" -eq 0 ]
