#!/usr/bin/env bash
# test.sh - installs what is missing, builds everything and runs every test.
# Fails (non-zero exit) when any step or any test fails.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config libpng-dev zlib1g-dev liblzo2-dev libsdl2-dev libgtest-dev
          libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool x11-apps x11-utils imagemagick)

source ./install_missing.sh

install_missing "${PACKAGES[@]}"

# 1. Unit, headless, soak and window tests, optimised build with debug
#    information (the window test plays build/bin/plv under Xvfb).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLV_TESTS=ON
cmake --build build -j"$(nproc)"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --test-dir build --output-on-failure -j"$(nproc)" | tee "$log"
passed=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")

# 2. The same tests again, built with AddressSanitizer and
#    UndefinedBehaviorSanitizer: any report fails the run.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPLV_SANITIZE=ON -DPLV_TESTS=ON
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)" | tee "$log"
passed=$((passed + $(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")))

# 3. The media container's fuzzer, for a minute from its seed corpus.
tests/media/run_fuzzer.sh build-fuzz 60
tests/media/run_fuzzer.sh build-fuzz 30 picture_fuzzer

echo "test.sh: all steps passed"
echo "tests: $passed passed, 0 failed"
