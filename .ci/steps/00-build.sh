#!/usr/bin/env bash
# Builds everything in build/ with warnings as errors: the test suite (03-test) and the steps
# that run what it built (the widget tests in Xvfb, the window's end-to-end tests, the package,
# the page's tests) wait for it, and then run side by side.
# ci-writes: build
# ci-nice: 10
set -euo pipefail
cd "$(dirname "$0")/../.."
make build WERROR=ON
