#!/usr/bin/env bash
# Checks every include of the program's folders against the layering that the build links:
#   tools/check-layering.sh BUILD/layering.txt
# The table (written by cmake/QubLayers.cmake) gives each folder the folders it may include.
# A provider folder the build did not configure here (shell/win32 outside Windows) may include
# what its parent folder may, and itself. Prints file:line of each include that climbs up or
# is not written from the repository root, and fails if there is one. The tests, benchmarks and
# fuzz target include the tests' headers in one way, "tests/support/position.h": an include
# that reaches one from its own folder or from inside tests/ ("game/lines.h") is named too.
set -euo pipefail
table=${1:?usage: check-layering.sh BUILD/layering.txt}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

declare -A reach
while IFS=: read -r folder allowed; do
  [[ -z $folder || $folder == \#* ]] && continue
  reach[$folder]=" ${allowed# } "
done <"$table"

# Unconfigured providers below a configured folder.
for folder in "${!reach[@]}"; do
  for sub in "$folder"/*/CMakeLists.txt; do
    [ -e "$sub" ] || continue
    sub=${sub%/CMakeLists.txt}
    [[ -n ${reach[$sub]:-} ]] || reach[$sub]="${reach[$folder]}$sub "
  done
done

# The most specific folder of the table that holds path (a file or an include), in $owner
# (a variable, not printed: a subshell for each of the thousands of includes is slow).
owner() {
  local path=$1 folder
  owner=""
  for folder in "${!reach[@]}"; do
    if [[ $path == "$folder"/* && ${#folder} -gt ${#owner} ]]; then owner=$folder; fi
  done
}

# Each include "..." of a file, as line:include.
quoted_includes() {
  grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$1" |
    sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/' || true
}

status=0
for folder in "${!reach[@]}"; do
  while IFS= read -r file; do
    owner "$file"
    [[ $owner == "$folder" ]] || continue
    while IFS=: read -r line include; do
      owner "$include"
      target=$owner
      if [[ -z $target ]]; then
        echo "$file:$line: include \"$include\" is not written from the repository root"
        status=1
      elif [[ ${reach[$folder]} != *" $target "* ]]; then
        echo "$file:$line: $folder may not include $target (\"$include\"); it may include:${reach[$folder]}"
        status=1
      fi
    done < <(quoted_includes "$file")
  done < <(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

while IFS= read -r file; do
  while IFS=: read -r line include; do
    [[ $include == tests/* ]] && continue
    for found in "${file%/*}/$include" "tests/$include"; do
      [[ -e $found ]] || continue
      found=$(realpath --relative-to=. "$found")
      if [[ $found == tests/* ]]; then
        echo "$file:$line: include the test header \"$include\" as \"$found\""
        status=1
        break
      fi
    done
  done < <(quoted_includes "$file")
done < <(find tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
[ $status -eq 0 ] && echo "layering: every include keeps to its folder's layers"
exit $status
