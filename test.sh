#!/usr/bin/env bash
# test.sh - installs what is missing, builds everything and runs every test:
#   0. installs with apt-get what the builds and the tests need (the build
#      packages, Google Benchmark, clang with its sanitizer and fuzzer
#      runtime, Xvfb with xdotool, the X utilities and ImageMagick, and
#      weston with libdecor's cairo plugin for the Wayland window tests);
#   1. in build/ (RelWithDebInfo, configured as play.sh configures it): the
#      unit, headless, soak, screenshot and real-window tests (on X and on
#      Wayland), and play.sh on a fresh copy;
#   2. in build-asan/: the same tests under AddressSanitizer and
#      UndefinedBehaviorSanitizer (float-cast-overflow included), where any
#      report fails the test;
#   3. in build-fuzz/ (clang): the media container's fuzzer for 60 s, then
#      the picture loader's for 30 s, each from its seed corpus.
# The last line counts the tests of steps 1 and 2: "tests: N passed, N failed".
# Fails (non-zero exit) when any step or any test fails, and names a fuzzer
# that failed. A test whose tools are missing is skipped, or fails when
# CI=true.
set -euo pipefail
cd "$(dirname "$0")"

source ./install_missing.sh

install_missing "${BUILD_PACKAGES[@]}" libbenchmark-dev clang libclang-rt-dev \
                xvfb xdotool x11-apps x11-utils imagemagick weston libdecor-0-plugin-1-cairo

passed=0 failed=0 skipped=0
# run_tests DIR [VAR=VALUE...]: every test of the tree, with these variables
# set; adds to the counts.
run_tests() {
    local dir=$1 log=$1/ctest.log total bad skip
    shift
    env "$@" ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" 2>&1 | tee "$log" || true
    total=$(sed -n 's/.* tests failed out of \([0-9][0-9]*\).*/\1/p' "$log")
    bad=$(sed -n 's/.* \([0-9][0-9]*\) tests failed out of .*/\1/p' "$log")
    skip=$(grep -c '(Skipped)$' "$log" || true)
    if [ -z "$total" ]; then
        echo "test.sh: ctest in $dir ended without its summary"
        failed=$((failed + 1))
        return
    fi
    passed=$((passed + total - bad - skip))
    failed=$((failed + bad))
    skipped=$((skipped + skip))
}

# 1. Optimised build with debug information (the window test plays
#    build/bin/plv under Xvfb).
configure_build
cmake --build build -j"$(nproc)"
run_tests build

# 2. Debug build with the sanitizers.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPLV_SANITIZE=ON -DPLV_TESTS=ON
cmake --build build-asan -j"$(nproc)"
run_tests build-asan ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
                     UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# 3. The fuzzers, each from its seed corpus.
fuzz_failed=()
tests/media/run_fuzzer.sh build-fuzz 60 media_fuzzer || fuzz_failed+=("the media container's fuzzer (media_fuzzer)")
tests/media/run_fuzzer.sh build-fuzz 30 picture_fuzzer || fuzz_failed+=("the picture loader's fuzzer (picture_fuzzer)")

((skipped == 0)) || echo "test.sh: $skipped tests skipped, their tools are missing (CI=true fails them)"
for f in "${fuzz_failed[@]}"; do echo "test.sh: $f failed; its findings are in build-fuzz/fuzz-findings/"; done
((${#fuzz_failed[@]} == 0 && failed == 0)) && echo "test.sh: all steps passed"
echo "tests: $passed passed, $failed failed"
((${#fuzz_failed[@]} == 0 && failed == 0))
