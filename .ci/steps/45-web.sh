#!/usr/bin/env bash
# The web page: built with Debian's Emscripten (warnings are errors) into one self-contained
# build-web/qub.html, then tested in headless Chromium with real pointer and key input and
# screenshots (tests/web/run.sh, which ends with the page's timing report). Needs the native
# build of the steps before for qub-headless, which says what the same input gives. In .ci/run
# the page is already built by 43-web-build, beside the native builds.
# ci-reads: build
# ci-writes: build-web
set -euo pipefail
cd "$(dirname "$0")/../.."

WERROR=ON tools/build-web.sh build-web
tools/install-deps.sh web-test
[ -x build/shell/headless/qub-headless ] ||
  { echo "45-web: build/shell/headless/qub-headless was not built" >&2; exit 1; }
QUB_E2E_REQUIRED=1 tests/web/run.sh build-web build
