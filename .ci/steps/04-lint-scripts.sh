#!/usr/bin/env bash
# The page's JavaScript and the Python of the tests and tools as their formatters write them,
# and clean under their linters (tools/lint-scripts.sh names each file and problem).
# ci-reads: none
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/lint-scripts.sh
