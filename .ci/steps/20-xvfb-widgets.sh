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
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# A server on a display it picks itself (-displayfd), so that other steps' servers at the same
# time cannot take the same number.
display=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$display"' EXIT
for _ in $(seq 100); do [ -s "$display" ] && break; sleep 0.1; done
[ -s "$display" ] || { echo "20-xvfb-widgets: Xvfb did not start" >&2; exit 1; }
for t in "${tests[@]}"; do
  echo "-- $t (xcb)"
  DISPLAY=:$(cat "$display") QT_QPA_PLATFORM=xcb QUB_SCREENSHOT="$build/screenshot.png" "$t"
done
echo "-- accessibility, with the AT-SPI bridge on"
# shellcheck disable=SC2016  # $0 is the inner shell's: the test program
DISPLAY=:$(cat "$display") QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  QT_ACCESSIBILITY=1 dbus-run-session -- sh -c \
  '/usr/libexec/at-spi-bus-launcher --launch-immediately & sleep 1; exec "$0" --gtest_filter="Accessibility*"' \
  "$build/tests/shell/qt/qub_qt_window_tests"
