#!/usr/bin/env bash
# qub.exe under Wine framed by the window managers people use (openbox, xfwm4) in Xvfb, driven
# by real input as in 40-win32: the boxes carry the program's icon and their captions show
# whole beside the managers' controls (read by OCR), and a won replay shows the boxes in the
# recorded order.
# ci-reads: build-win32
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh wine window-managers

exe=build-win32/shell/win32/qub.exe
[ -x "$exe" ] || { echo "42-win32-wm: $exe was not built" >&2; exit 1; }
for manager in openbox xfwm4; do
  echo "-- qub.exe under $manager"
  QUB_E2E_WINDOW_MANAGER=$manager python3 tests/win32/e2e_wine.py "$exe"
done
