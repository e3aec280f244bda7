#!/usr/bin/env bash
# The web page built early, beside the native builds; 45-web tests it once build/ is built too.
# ci-writes: build-web
# ci-nice: 10
set -euo pipefail
cd "$(dirname "$0")/../.."
WERROR=ON tools/build-web.sh build-web
