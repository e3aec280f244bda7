#!/usr/bin/env bash
# The native 32-bit Windows program: cross-built with MinGW-w64 (warnings are errors), checked
# to need no DLL beyond the system's, then run under Wine in Xvfb and driven by real clicks
# and key presses (tests/win32/e2e_wine.py). About two minutes on a fresh machine, most of
# it installing Wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
export DEBIAN_FRONTEND=noninteractive

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  apt-get update -q
fi
apt-get install -y -q --no-install-recommends wine wine32:i386 xvfb xdotool x11-utils \
  imagemagick python3 ||
  { apt-get update -q && apt-get install -y -q --no-install-recommends wine wine32:i386 xvfb \
      xdotool x11-utils imagemagick python3; }

QUB_WERROR=ON tools/build-win32.sh build-win32
exe=build-win32/shell/win32/qub.exe

# One file, nothing beside it: only DLLs that every Windows has may be imported.
imports=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'a-z' 'A-Z')
echo "qub.exe imports: $(echo $imports)"
for dll in $imports; do
  case "$dll" in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | MSVCRT.DLL) ;;
    *) echo "qub.exe needs $dll, which is not part of Windows" >&2; exit 1 ;;
  esac
done

# The compiled resources against the resource data shared with the Qt window.
cmake --build build-win32 --target qub_resource_check
prefix=$(mktemp -d)
WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all wine build-win32/shell/win32/qub_resource_check.exe
WINEPREFIX=$prefix wineserver -k || true
rm -rf "$prefix"

python3 tests/win32/e2e_wine.py "$exe"
