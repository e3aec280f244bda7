#!/usr/bin/env bash
# End-to-end tests: the real qub window in Xvfb, driven by xdotool, checked by screenshots.
# ci-reads: build
set -euo pipefail
cd "$(dirname "$0")/../.."

tools/install-deps.sh e2e

[ -x build/shell/qt/qub ] || { echo "30-e2e: build/shell/qt/qub was not built" >&2; exit 1; }
QUB_E2E_REQUIRED=1 tests/e2e/run.sh build
