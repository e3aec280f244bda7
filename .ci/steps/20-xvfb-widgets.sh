#!/usr/bin/env bash
# The Qt window's widget tests again in a real X server (Xvfb, xcb platform), where the
# window has a true screen position and the screen can be read back; then the accessibility
# tests once more with the AT-SPI bridge on (a session bus and the AT-SPI bus), where Qt sends
# the events a screen reader hears.
# ci-reads: build
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh qt accessibility
build=${BUILD:-build}
tests=("$build/tests/shell/qt/qub_qt_window_tests" "$build/tests/shell/qt/qub_qt_surface_tests"
       "$build/tests/shell/qt/qub_qt_high_dpi_tests")
for t in "${tests[@]}"; do
  [ -x "$t" ] || { echo "20-xvfb-widgets: $t is not built" >&2; exit 1; }
done
# Each in an X server of its own (tests/shell/qt/with_xvfb.sh, which make test runs the cases
# that need one with).
for t in "${tests[@]}"; do
  echo "-- $t (xcb)"
  QUB_SCREENSHOT="$build/screenshot.png" tests/shell/qt/with_xvfb.sh "$t"
done
echo "-- accessibility, with the AT-SPI bridge on"
tests/shell/qt/with_xvfb.sh --atspi "$build/tests/shell/qt/qub_qt_window_tests" \
  --gtest_filter="Accessibility*"
