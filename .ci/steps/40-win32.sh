#!/usr/bin/env bash
# The native 32-bit Windows program: cross-built with MinGW-w64 (warnings are errors), checked
# to need no DLL beyond the system's and to carry no debug information, then run under Wine in
# Xvfb and driven by real clicks and key presses (tests/win32/e2e_wine.py); a second build
# with assertions on runs the same test. About three minutes on a fresh machine, most of it
# installing Wine.
# ci-writes: build-win32 build-win32-checked
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh wine

QUB_WERROR=ON tools/build-win32.sh build-win32
exe=build-win32/shell/win32/qub.exe

# The release program is stripped.
sections=$(i686-w64-mingw32-objdump -h "$exe" | awk '$2 ~ /^\.debug/ {print $2}')
if [ -n "$sections" ]; then
  echo "qub.exe carries debug sections: $(echo $sections)" >&2
  exit 1
fi

# One file, nothing beside it: only DLLs that every Windows has may be imported.
imports=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'a-z' 'A-Z')
echo "qub.exe imports: $(echo $imports)"
for dll in $imports; do
  case "$dll" in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | MSVCRT.DLL) ;;
    *) echo "qub.exe needs $dll, which is not part of Windows" >&2; exit 1 ;;
  esac
done

# The compiled resources against the resource data shared with the Qt window, and every
# text of the boxes measured in the font they are shown in.
cmake --build build-win32 --target qub_resource_check qub_dialog_layout_check
prefix=$(mktemp -d)
display=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$display" ] && break; sleep 0.1; done
for check in qub_resource_check qub_dialog_layout_check; do
  DISPLAY=:$(cat "$display") WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all \
    wine "build-win32/shell/win32/$check.exe"
done
WINEPREFIX=$prefix wineserver -k || true
kill $xvfb 2>/dev/null || true
rm -rf "$prefix" "$display"

python3 tests/win32/e2e_wine.py "$exe"
# On a 1920 x 1080 screen: the board keeps its share maximised, the win box over the window.
python3 tests/win32/scale_wine.py "$exe"

# Two writers and a loader of the Windows build in one folder at once.
cmake --build build-win32 --target qub_save_writers_check
python3 tests/win32/save_writers_wine.py build-win32/save/qub_save_writers_check.exe

echo "-- the same program with assertions on"
QUB_WERROR=ON tools/build-win32.sh build-win32-checked checked
python3 tests/win32/e2e_wine.py build-win32-checked/shell/win32/qub.exe
