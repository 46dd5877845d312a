#!/usr/bin/env bash
# play.sh - installs what is missing, builds the game and starts it.
# Safe to run again: only missing packages are installed, only changes rebuilt.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config libpng-dev zlib1g-dev liblzo2-dev libsdl2-dev)

# apt-get install the packages of the list that are not installed yet.
install_missing() {
    local missing=() sudo=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

install_missing "${PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLV_TESTS=OFF
cmake --build build --target plv -j"$(nproc)"
exec build/bin/plv "$@"
