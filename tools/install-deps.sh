#!/usr/bin/env bash
# Installs the Debian packages of the lists named (tools/deps/NAME.txt, or a path to a list)
# that are not installed yet. Fast and silent when everything is there.
#   tools/install-deps.sh build qt      what make run and make test need
#   tools/install-deps.sh --apt-get ARG...   apt-get ARG... as this script runs it
# A package written NAME:ARCH (wine32:i386) adds that architecture first if it is missing.
# apt-get runs through sudo when not root, and waits for the package database: for another
# apt (the daily upgrade of a machine just started, say) up to ten minutes, and for the other
# scripts of this project as long as they need it (CI runs several steps at once).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# apt-get and dpkg run without the lock's descriptor (9>&-), so that no service a package
# starts can keep holding it.
apt_get() {
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" 9>&-
}
# The project's own lock, taken once per call of this script.
take_lock() {
  exec 9>>"${TMPDIR:-/tmp}/qub-install-deps.lock"
  flock -w 3600 9 || { echo "install-deps: another install has held the lock for an hour" >&2; exit 1; }
}

if [ "${1:-}" = --apt-get ]; then
  shift
  take_lock
  apt_get "$@"
  exit
fi
if [ $# -eq 0 ]; then
  names=("$here"/deps/*.txt)
  names=("${names[@]##*/}")
  echo "usage: install-deps.sh LIST... (lists: ${names[*]%.txt})" >&2
  echo "       install-deps.sh --apt-get ARG..." >&2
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
find_missing() {
  missing=()
  for pkg in $wanted; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$pkg")
  done
}
find_missing
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null; then
  echo "install-deps: missing packages ${missing[*]}, and apt-get is not available" >&2
  exit 1
fi
# Another script may have installed some while this one waited.
take_lock
find_missing
[ ${#missing[@]} -eq 0 ] && exit 0
echo "install-deps: installing ${missing[*]}"
update=false
for pkg in "${missing[@]}"; do
  [[ $pkg == *:* ]] || continue
  arch=${pkg#*:}
  if [ "$arch" != "$(dpkg --print-architecture)" ] &&
     ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    $sudo dpkg --add-architecture "$arch" 9>&-
    update=true
  fi
done
if $update; then apt_get update -q; fi
# A package the current lists do not know needs a fresh list first.
if ! apt_get install -y -q --no-install-recommends "${missing[@]}"; then
  apt_get update -q
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi
