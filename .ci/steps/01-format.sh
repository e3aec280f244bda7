#!/usr/bin/env bash
# Every C++ source of the tree is as clang-format writes it (.clang-format); names each file
# and line that is not.
# ci-reads: none
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh format
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.h' '*.cpp'
else
  find . -path './build*' -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print0
fi | xargs -0 clang-format --dry-run --Werror
echo "01-format: every source is formatted"
