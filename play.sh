#!/usr/bin/env bash
# play.sh - installs what is missing, builds the game and starts it.
# Safe to run again: only missing packages are installed, only changes rebuilt.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config libpng-dev zlib1g-dev liblzo2-dev libsdl2-dev)

source ./install_missing.sh

install_missing "${PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLV_TESTS=OFF
cmake --build build --target plv -j"$(nproc)"
exec build/bin/plv "$@"
