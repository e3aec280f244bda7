#!/usr/bin/env bash
# The Qt window's widget tests again in a real X server (Xvfb, xcb platform), where the
# window has a true screen position and the screen can be read back.
# ci-reads: build
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh qt
build=${BUILD:-build}
tests=("$build/tests/shell/qt/qub_qt_window_tests" "$build/tests/shell/qt/qub_qt_surface_tests"
       "$build/tests/shell/qt/qub_qt_high_dpi_tests")
for t in "${tests[@]}"; do
  [ -x "$t" ] || { echo "20-xvfb-widgets: $t is not built" >&2; exit 1; }
done
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
for t in "${tests[@]}"; do
  echo "-- $t (xcb)"
  QT_QPA_PLATFORM=xcb QUB_SCREENSHOT="$build/screenshot.png" \
    xvfb-run -a -s "-screen 0 1024x768x24" "$t"
done
