#!/usr/bin/env bash
# play.sh - installs what is missing, builds the game and starts it.
# Safe to run again: only missing packages are installed, only changes
# rebuilt. The build's output goes to build/play.log and is shown only when
# the build fails, so a game that is up to date starts with nothing but its
# own output.
set -euo pipefail
cd "$(dirname "$0")"

source ./install_missing.sh

install_missing "${BUILD_PACKAGES[@]}"
mkdir -p build
log=build/play.log
if ! { configure_build && cmake --build build --target plv -j"$(nproc)"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "play.sh: the build failed (its output is above, and in $log)" >&2
    exit 1
fi
exec build/bin/plv "$@"
