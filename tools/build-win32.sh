#!/usr/bin/env bash
# Builds the native 32-bit Windows program, one statically linked qub.exe with no DLL beside
# it, in build-win32/ (or the folder given). Installs Debian's MinGW-w64 toolchain if missing.
# The second argument picks the build: release (the default: optimised, assertions off,
# stripped) or checked (optimised, with assertions and debug information).
# -O2 as in the main build: GCC 12's -O3 reports a false -Wrestrict inside std::string.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win32}
kind=${2:-release}

tools/install-deps.sh win32

case "$kind" in
  release) config=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG") ;;
  checked) config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g") ;;
  *) echo "build-win32: unknown build '$kind' (release or checked)" >&2; exit 2 ;;
esac
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" "${config[@]}" \
  -DQUB_BUILD_QT=OFF -DBUILD_TESTING=OFF -DQUB_BUILD_BENCH=OFF \
  -DQUB_WERROR="${QUB_WERROR:-OFF}"
cmake --build "$build" --target qub -j "$(nproc 2>/dev/null || echo 2)"
exe="$build/shell/win32/qub.exe"
echo "build-win32: $exe ($kind, $(stat -c %s "$exe") bytes)"
