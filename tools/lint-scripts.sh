#!/usr/bin/env bash
# The page's JavaScript and the Python of the tests and tools, formatted and linted:
#   tools/lint-scripts.sh         checks: names each file and problem, fails if there is one
#   tools/lint-scripts.sh --fix   formats every file first (and lets ESLint fix what it can),
#                                 then checks what is left
# Python: yapf3 (.style.yapf) and flake8 (.flake8), from Debian's packages (tools/deps/lint.txt).
# JavaScript: prettier (.prettierrc.json) and ESLint (tools/lint/eslint.config.mjs), at the
# versions of tools/lint/package-lock.json, which npm installs into tools/lint/node_modules.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
case ${1:-} in
  --fix) fix=true ;;
  "") ;;
  *) echo "usage: lint-scripts.sh [--fix]" >&2; exit 2 ;;
esac

tools/install-deps.sh lint
command -v npm >/dev/null || tools/install-deps.sh npm
lint=tools/lint
if [ ! -e "$lint/node_modules/.installed" ] || [ "$lint/package-lock.json" -nt "$lint/node_modules/.installed" ]; then
  (cd "$lint" && npm ci --no-audit --no-fund --loglevel=error)
  touch "$lint/node_modules/.installed"
fi
bin=$lint/node_modules/.bin

files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- "$@"
  else
    for pattern in "$@"; do find . -path './build*' -prune -o -path "./$pattern" -type f -print; done |
      sed 's|^\./||' | grep -v node_modules
  fi
}
mapfile -t python < <(files '*.py')
mapfile -t javascript < <(files 'shell/web/page/*.js' 'tools/*.mjs')

if $fix; then
  yapf3 --in-place --parallel "${python[@]}"
  "$bin/prettier" --log-level warn --write "${javascript[@]}"
  "$bin/eslint" --config "$lint/eslint.config.mjs" --fix "${javascript[@]}" || true
fi

status=0
if ! yapf3 --diff --parallel "${python[@]}"; then
  echo "lint-scripts: the Python above is not as yapf3 writes it (tools/lint-scripts.sh --fix)"
  status=1
fi
flake8 "${python[@]}" || status=1
if ! "$bin/prettier" --log-level warn --check "${javascript[@]}"; then
  echo "lint-scripts: the JavaScript above is not as prettier writes it (tools/lint-scripts.sh --fix)"
  status=1
fi
"$bin/eslint" --config "$lint/eslint.config.mjs" "${javascript[@]}" || status=1
[ $status -eq 0 ] &&
  echo "lint-scripts: ${#python[@]} Python and ${#javascript[@]} JavaScript files formatted and clean"
exit $status
