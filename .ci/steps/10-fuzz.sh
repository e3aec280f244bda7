#!/usr/bin/env bash
# Fuzzes the quick-save loader for a bounded time with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer. Any crash, leak, sanitizer report or broken property fails.
# ci-writes: build-fuzz
# ci-nice: 10
set -euo pipefail
cd "$(dirname "$0")/../.."

tools/install-deps.sh build fuzz

build=build-fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build"

# The committed seeds stay as they are; what the run finds goes to a scratch corpus.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/qub_quick_save_fuzz" -max_total_time="${QUB_FUZZ_SECONDS:-60}" -max_len=256 \
  -artifact_prefix="$build/" "$work" fuzz/corpus
