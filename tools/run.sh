#!/usr/bin/env bash
# Starts the game from the build folder given (default: build).
set -euo pipefail
build=${1:-build}
if [ -x "$build/shell/qt/qub" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: set DISPLAY (or run under xvfb-run) to open the QUB window." >&2
    echo "Without a window the game runs as $build/shell/headless/qub-headless, reading events from a script." >&2
    exit 1
  fi
  exec "$build/shell/qt/qub"
fi
echo "The Qt window is not built in $build (QUB_BUILD_QT=OFF?); without a window the game runs as" >&2
echo "$build/shell/headless/qub-headless, reading events from a script." >&2
exit 1
