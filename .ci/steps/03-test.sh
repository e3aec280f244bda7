#!/usr/bin/env bash
# The test suite of build/ (built with warnings as errors by 00-build; on its own, this step
# builds it first).
# ci-reads: build
# ci-nice: 10
set -euo pipefail
cd "$(dirname "$0")/../.."
make test WERROR=ON
