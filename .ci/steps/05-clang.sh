#!/usr/bin/env bash
# The second compiler: the core and qub-headless built with clang, warnings as errors, and
# their tests run. Then the same targets compiled against libc++, the C++ library of the
# browser build, so that nothing it lacks creeps in (Debian's GoogleTest is built for
# libstdc++, so that build has no tests).
# ci-writes: build-clang build-libcxx
# ci-nice: 10
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh build clang
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

cmake -S . -B build-clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DQUB_WERROR=ON -DQUB_BUILD_QT=OFF
cmake --build build-clang -j "$jobs"
(cd build-clang && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-libcxx -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ -DQUB_WERROR=ON \
  -DQUB_BUILD_QT=OFF -DBUILD_TESTING=OFF -DQUB_BUILD_BENCH=OFF
cmake --build build-libcxx -j "$jobs"
echo "05-clang: clang with libstdc++ and with libc++ builds warning-free"
