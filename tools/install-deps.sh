#!/usr/bin/env bash
# Installs the Debian packages of the lists named (tools/deps/NAME.txt, or a path to a list)
# that are not installed yet. Fast and silent when everything is there.
#   tools/install-deps.sh build qt      what make run and make test need
# A package written NAME:ARCH (wine32:i386) adds that architecture first if it is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -eq 0 ]; then
  echo "usage: install-deps.sh LIST... (lists: $(cd "$here/deps" && ls *.txt | sed 's/\.txt$//' | tr '\n' ' '))" >&2
  exit 2
fi
lists=()
for name in "$@"; do
  case $name in
    */* | *.txt) lists+=("$name") ;;
    *) lists+=("$here/deps/$name.txt") ;;
  esac
done

wanted=$(cat "${lists[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
missing=()
for pkg in $wanted; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null; then
  echo "install-deps: missing packages ${missing[*]}, and apt-get is not available" >&2
  exit 1
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
update=false
for pkg in "${missing[@]}"; do
  [[ $pkg == *:* ]] || continue
  arch=${pkg#*:}
  if [ "$arch" != "$(dpkg --print-architecture)" ] &&
     ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    $sudo dpkg --add-architecture "$arch"
    update=true
  fi
done
if $update; then $sudo apt-get update -q; fi
# A package the current lists do not know needs a fresh list first.
if ! $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
