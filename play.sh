#!/usr/bin/env bash
# play.sh - installs what is missing, builds the game and starts it.
# Safe to run again: only missing packages are installed, only changes
# rebuilt. The build's output goes to build/play.log and is shown only when
# the build fails; when something has to be built (the first run takes a
# while), one line says so first. A game that is up to date starts with
# nothing but its own output.
set -euo pipefail
cd "$(dirname "$0")"

source ./install_missing.sh

install_missing "${BUILD_PACKAGES[@]}"
mkdir -p build
log=build/play.log
# The first line of real work (a first configuration's compiler checks, a
# compile, a link, a generated picture or font) is announced once.
announce() {
    awk -v logfile="$log" '!said && /^-- The CXX compiler identification|^\[ *[0-9]+%\] (Building|Linking|Generating)/ {
        print "play.sh: building the game (about 15 s the first time); its output goes to " logfile
        fflush(); said = 1 }'
}
if ! { configure_build && cmake --build build --target plv -j"$(nproc)"; } 2>&1 | tee "$log" | announce; then
    cat "$log" >&2
    echo "play.sh: the build failed (its output is above, and in $log)" >&2
    exit 1
fi
exec build/bin/plv "$@"
