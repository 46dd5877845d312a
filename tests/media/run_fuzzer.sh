#!/bin/sh
# Builds a fuzzer in its own clang tree and runs it for a while from a copy
# of its seed corpus: the container fuzzer (media_fuzzer, seeds in
# tests/media/corpus/) or the picture fuzzer (picture_fuzzer, seeds written
# by picture_seeds). Exits non-zero when the fuzzer finds a crash, a
# sanitizer report, a leak or a hang (the input is kept in
# BUILD_DIR/fuzz-findings/).
#
# usage: tests/media/run_fuzzer.sh BUILD_DIR SECONDS [media_fuzzer|picture_fuzzer]
set -eu

if [ $# -ne 2 ] && [ $# -ne 3 ]; then
    echo "usage: $0 BUILD_DIR SECONDS [media_fuzzer|picture_fuzzer]" >&2
    exit 2
fi
build=$1
seconds=$2
fuzzer=${3:-media_fuzzer}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLV_FUZZ=ON -DPLV_TESTS=ON -DPLV_SANITIZE=ON >/dev/null
cmake --build "$build" --target "$fuzzer" -j4

work=$(mktemp -d "${TMPDIR:-/tmp}/plv-fuzz-corpus-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$build/fuzz-findings"
case $fuzzer in
    media_fuzzer) cp "$source_dir"/tests/media/corpus/* "$work/corpus/" ;;
    picture_fuzzer)
        cmake --build "$build" --target picture_seeds -j4
        "$build/bin/picture_seeds" "$work/corpus"
        ;;
    *) echo "$0: no fuzzer $fuzzer" >&2; exit 2 ;;
esac

# -timeout: one input taking longer than this counts as a hang. The fuzzer's
# own folder goes under $work, so that a crash leaves nothing behind.
TMPDIR="$work" "$build/bin/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/" "$work/corpus"
