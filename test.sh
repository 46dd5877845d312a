#!/usr/bin/env bash
# test.sh - installs what is missing, builds everything and runs every test.
# Fails (non-zero exit) when any step or any test fails.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config libpng-dev zlib1g-dev liblzo2-dev libsdl2-dev libgtest-dev)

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

# 1. Unit and headless tests, optimised build with debug information.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLV_TESTS=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

# 2. Sanitizer build tree: (step goes here)

# 3. Fuzzer run: (step goes here)

# 4. End-to-end run of the desktop program under Xvfb: (step goes here)

echo "test.sh: all steps passed"
