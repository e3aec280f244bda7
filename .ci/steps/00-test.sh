#!/usr/bin/env bash
# The test suite, built in build/ with warnings as errors. The steps that run what it built
# (the widget tests in Xvfb, the window's end-to-end tests, the package, ...) wait for it.
# ci-writes: build
set -euo pipefail
cd "$(dirname "$0")/../.."
make test WERROR=ON
