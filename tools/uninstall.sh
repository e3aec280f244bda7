#!/usr/bin/env bash
# Removes what cmake --install wrote from a build folder, and the folders it made:
#   [DESTDIR=...] tools/uninstall.sh [BUILD [COMPONENT]]   (through sudo where the install needed it)
# The files are those of BUILD/install_manifest.txt, under DESTDIR when the install had one; the
# folders those that the install noted in BUILD/install_folders.txt as not there before it,
# each removed only once empty, so that a folder that was there before or holds anything else
# stays. COMPONENT reads what cmake --install --component COMPONENT wrote instead,
# install_manifest_COMPONENT.txt and install_folders_COMPONENT.txt.
set -euo pipefail
build=${1:-build}
suffix=${2:+_$2}
manifest=$build/install_manifest$suffix.txt
note=$build/install_folders$suffix.txt
[ -e "$manifest" ] || { echo "uninstall: no $manifest: nothing was installed from $build" >&2; exit 1; }
destdir=${DESTDIR:-}
# The note's first line is the install's DESTDIR: the manifest's files are under it. (cpack's
# staging installs write install_manifest_qub.txt too, naming /usr files that are not theirs.)
if [ -e "$note" ]; then
  noted=$(head -n 1 "$note")
  if [ "$noted" != "DESTDIR=$destdir" ]; then
    echo "uninstall: the last install from $build had ${noted:-no DESTDIR line}, not DESTDIR=$destdir" >&2
    exit 1
  fi
fi

# CMake ends the manifest's last line without a newline.
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  file=$destdir$file
  if [ -e "$file" ] || [ -L "$file" ]; then rm -v -- "$file"; fi
done <"$manifest"

[ -e "$note" ] || exit 0
# Deepest first, so that a folder is empty once the folders in it are gone: in reverse byte
# order a folder comes after everything below it.
kept=()
while IFS= read -r folder; do
  [ -d "$folder" ] || continue
  if [ -z "$(ls -A -- "$folder")" ]; then
    rmdir -v -- "$folder"
  else
    kept+=("$folder")
  fi
done < <(tail -n +2 "$note" | LC_ALL=C sort -r)
# The note keeps the folders that stay, which are still the install's own.
{
  echo "DESTDIR=$destdir"
  if [ ${#kept[@]} -gt 0 ]; then printf '%s\n' "${kept[@]}" | LC_ALL=C sort; fi
} >"$note"
