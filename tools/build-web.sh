#!/usr/bin/env bash
# Builds the game as one self-contained web page, build-web/qub.html (WebAssembly and icons
# embedded, so it also works opened straight from the disk), with Debian's Emscripten.
# Installs what is missing first. Usage: tools/build-web.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build-web}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

"$here/install-deps.sh" build web
# Emscripten's optimizer runs the node first on PATH, which need not look in Debian's module
# folder where the packaged modules it needs (acorn) are.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [ ! -f "$build/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUB_BUILD_QT=OFF \
    -DQUB_BUILD_BENCH=OFF -DBUILD_TESTING=OFF -DQUB_WERROR="${WERROR:-OFF}"
fi
cmake --build "$build" -j "$jobs" --target qub-web
page="$build/qub.html"
size=$(stat -c %s "$page")
echo "$page: $(awk -v bytes="$size" 'BEGIN { printf "%.2f MB", bytes / 1e6 }') ($size bytes)"
