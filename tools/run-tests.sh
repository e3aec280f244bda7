#!/usr/bin/env bash
# Runs every test of a build folder with CTest, unless nothing the tests run or read has
# changed since they last all passed there:
#   tools/run-tests.sh BUILD [JOBS]
# A passing run leaves BUILD/tests-passed.stamp. A later run is skipped while no file is newer
# than it: no program or test list of the build, no file of the source tree (test data,
# transcripts, scripts, and the sources that the layering test reads). A fresh build folder
# has no stamp, so a clean checkout (CI) runs everything; deleting the stamp does the same.
set -euo pipefail
build=${1:?usage: run-tests.sh BUILD [JOBS]}
build=${build%/}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
root=$(cd "$(dirname "$0")/.." && pwd)
stamp=$build/tests-passed.stamp

# The first file newer than the stamp, if any. In the build folder only what the tests run
# counts (programs, CTest's lists): the tests themselves write files there, and so does
# packaging, whose staging copy of the installed tree (_CPack_Packages, the game in it) no test
# runs; its packages and install manifests are neither programs nor lists.
first_change() {
  find "$build" \( -path "$build/Testing" -o -path "$build/_CPack_Packages" \) -prune -o -type f \
    \( -perm -u+x -o -name '*.cmake' -o -name 'layering.txt' \) -newer "$stamp" -print -quit
  (cd "$root" && find . \( -path ./.git -o -path './build*' -o -name node_modules \) -prune -o \
    -type f -newer "$stamp" -print -quit)
}

if [ -e "$stamp" ]; then
  change=$(first_change)
  change=${change%%$'\n'*}
  if [ -z "$change" ]; then
    echo "run-tests: nothing changed since every test last passed ($stamp)"
    exit 0
  fi
  echo "run-tests: $change changed since the last passing run"
fi

# Stamped with the start time, so that a file changed during the run counts next time.
started=$(mktemp "$build/tests-started.XXXXXX")
trap 'rm -f "$started"' EXIT
rm -f "$stamp"
(cd "$build" && ctest --output-on-failure -j "$jobs")
mv "$started" "$stamp"
