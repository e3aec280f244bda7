#!/usr/bin/env bash
# Runs the end-to-end tests of the web page in headless Chromium, then the timing report.
# Usage: tests/web/run.sh [WEB_BUILD_DIR] [NATIVE_BUILD_DIR]
#   (defaults build-web, whose qub.html is tested, and build, whose qub-headless says what
#   the same input gives)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$(cd "${1:-build-web}" && pwd)
native=$(realpath -m "${2:-build}")
export QUB_PAGE=${QUB_PAGE:-$web/qub.html}
export QUB_HEADLESS=${QUB_HEADLESS:-$native/shell/headless/qub-headless}
export QUB_ENGINE=${QUB_ENGINE:-$native/engine/qub-engine}
[ -x "$QUB_HEADLESS" ] || { echo "tests/web/run.sh: no $QUB_HEADLESS (make headless builds it)" >&2; exit 1; }
export QUB_E2E_ARTIFACTS=${QUB_E2E_ARTIFACTS:-$web/e2e-artifacts}
mkdir -p "$QUB_E2E_ARTIFACTS"
# Debian's selenium and PIL are modules of Debian's own interpreter; the shared checks of the
# desktop window's tests are reused as they are.
export PYTHONPATH="$here:$here/../e2e${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONDONTWRITEBYTECODE=1
cd "$here"
/usr/bin/python3 -m unittest -v test_web test_screens test_web_storage test_box_order test_boxes_and_access \
  test_plain_screenshot test_pole_pad test_computer
/usr/bin/python3 timing_report.py
