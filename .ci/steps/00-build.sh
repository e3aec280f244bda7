#!/usr/bin/env bash
# Builds everything in build/ with warnings as errors: the test suite (03-test) and the steps
# that run what it built (the widget tests in Xvfb, the window's end-to-end tests, the package,
# the page's tests) wait for it, and then run side by side. At the normal priority: it is the
# run's critical path, and nothing that waits on it runs beside it.
# ci-writes: build
set -euo pipefail
cd "$(dirname "$0")/../.."
make build WERROR=ON
