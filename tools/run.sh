#!/usr/bin/env bash
# Starts the game from the build folder given (default: build).
set -euo pipefail
build=${1:-build}
if [ -x "$build/shell/qt/qub" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: set DISPLAY (or run under xvfb-run) to open the QUB window." >&2
    echo "Without a window the game runs as $build/shell/qub-headless, reading events from a script." >&2
    exit 1
  fi
  exec "$build/shell/qt/qub"
fi
echo "Built: $(ls "$build"/shell 2>/dev/null | tr '\n' ' ')"
echo "The window is not built yet; the core and its tests are in $build."
