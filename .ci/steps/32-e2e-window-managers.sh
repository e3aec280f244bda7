#!/usr/bin/env bash
# The real qub window under the window managers people use, in Xvfb: the end-to-end tests
# again under openbox and under xfwm4, and the checks of what the managers draw and offer
# around the boxes (captions read by OCR at scales 1, 1.5 and 2, no maximise, a minimise of
# a box or dialog leaving it and the game in sight), the picture and boxes on real screens
# (the board's share of a window filling 1920 x 1080; the window, Help and the win box on a
# 1280 x 960 screen at scales 1 and 2, the boxes centred over the game, the win box's text
# whole), and what a screen reader hears of the window over AT-SPI.
# ci-reads: build
set -euo pipefail
cd "$(dirname "$0")/../.."

tools/install-deps.sh e2e window-managers accessibility

[ -x build/shell/qt/qub ] || { echo "32-e2e-wm: build/shell/qt/qub was not built" >&2; exit 1; }
export QUB_E2E_REQUIRED=1
tests/e2e/run.sh build test_window_managers test_display_scale
echo "-- what a screen reader hears (AT-SPI), under openbox"
QUB_PYTHON=/usr/bin/python3 tests/e2e/run.sh build test_screen_reader
for manager in openbox xfwm4; do
  echo "-- the end-to-end tests under $manager"
  QUB_E2E_WINDOW_MANAGER=$manager QUB_E2E_ARTIFACTS=$PWD/build/e2e-artifacts/$manager \
    tests/e2e/run.sh build test_qub
done
