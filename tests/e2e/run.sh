#!/usr/bin/env bash
# Runs the end-to-end tests of the QUB window in a private Xvfb server.
# Usage: tests/e2e/run.sh [BUILD_DIR [MODULE...]]   (default: build, test_qub; the window is
# BUILD_DIR/shell/qt/qub)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
shift || true
export QUB_BINARY=${QUB_BINARY:-$build/shell/qt/qub}
export QUB_E2E_ARTIFACTS=${QUB_E2E_ARTIFACTS:-$build/e2e-artifacts}
mkdir -p "$QUB_E2E_ARTIFACTS"
cd "$here"
[ $# -gt 0 ] || set -- test_qub
# QUB_PYTHON: another interpreter (Debian's own, for its pyatspi).
exec "${QUB_PYTHON:-python3}" -m unittest -v "$@"
