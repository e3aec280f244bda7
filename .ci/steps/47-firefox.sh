#!/usr/bin/env bash
# The web page in a second engine: Debian's Firefox ESR in Xvfb, the page opened from the
# disk, driven by xdotool (there is no driver for it here) and checked by screenshots: it
# loads, a click drops a ball, A names its rule, a narrow window cuts nothing off. Runs the
# page 45-web built and the qub-headless of build/, which says what the same input gives.
# ci-reads: build build-web
set -euo pipefail
cd "$(dirname "$0")/../.."

tools/install-deps.sh firefox
[ -f build-web/qub.html ] || { echo "47-firefox: build-web/qub.html was not built" >&2; exit 1; }
[ -x build/shell/headless/qub-headless ] ||
  { echo "47-firefox: build/shell/headless/qub-headless was not built" >&2; exit 1; }
export QUB_PAGE=$PWD/build-web/qub.html
export QUB_HEADLESS=$PWD/build/shell/headless/qub-headless
export QUB_E2E_ARTIFACTS=$PWD/build-web/e2e-artifacts
export PYTHONPATH=$PWD/tests/web:$PWD/tests/e2e PYTHONDONTWRITEBYTECODE=1
mkdir -p "$QUB_E2E_ARTIFACTS"
cd tests/web
QUB_E2E_REQUIRED=1 /usr/bin/python3 -m unittest -v test_firefox
