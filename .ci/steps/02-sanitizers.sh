#!/usr/bin/env bash
# The test suite again under AddressSanitizer and UndefinedBehaviorSanitizer (a Debug build
# in build-asan); any report fails.
# ci-writes: build-asan
# ci-nice: 10
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh build qt
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUB_SANITIZE=ON -DQUB_WERROR=ON \
  -DQUB_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$jobs")
