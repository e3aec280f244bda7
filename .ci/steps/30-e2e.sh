#!/usr/bin/env bash
# End-to-end tests: the real qub window in Xvfb, driven by xdotool, checked by screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."

need=()
for pair in Xvfb:xvfb xdotool:xdotool import:imagemagick xwininfo:x11-utils python3:python3; do
  command -v "${pair%%:*}" >/dev/null || need+=("${pair#*:}")
done
# The xcb platform plugin, and a font: the menu checks read its items' text.
for pkg in qt6-qpa-plugins fonts-dejavu-core; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -q --no-install-recommends "${need[@]}" ||
    { apt-get update -q && apt-get install -y -q --no-install-recommends "${need[@]}"; }
fi

[ -x build/shell/qt/qub ] || { echo "30-e2e: build/shell/qt/qub was not built" >&2; exit 1; }
QUB_E2E_REQUIRED=1 tests/e2e/run.sh build
