#!/usr/bin/env bash
# Serves the web page on localhost: http://localhost:PORT/qub.html, with its app manifest
# and service worker beside it (the build puts them there), so it installs and works offline.
# Usage: tools/serve-web.sh [BUILD_DIR] [PORT]
set -euo pipefail
build=${1:-build-web}
port=${2:-8000}
[ -f "$build/qub.html" ] || { echo "serve-web: no $build/qub.html; run make web first" >&2; exit 1; }
echo "serving http://localhost:$port/qub.html (Ctrl-C stops)"
cd "$build"
exec python3 -m http.server "$port" --bind 127.0.0.1
