#!/usr/bin/env bash
# Desktop integration and the Debian package: validates the desktop entry and the AppStream
# metainfo, checks what cmake --install puts where, builds the package with cpack, installs it
# (PACKAGE_INSTALL=extract only unpacks it into a temporary root) and starts the game from the
# installed desktop entry's Exec line under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
mode=${PACKAGE_INSTALL:-apt}

tools/install-deps.sh build package

[ -x "$build/shell/qt/qub" ] || { echo "35-package: $build/shell/qt/qub was not built" >&2; exit 1; }
# Configure again so that the packaging sees dpkg-shlibdeps if it was just installed.
cmake "$build" >/dev/null
id=$(sed -n 's/^QUB_APP_ID:STRING=//p' "$build/CMakeCache.txt")
[ -n "$id" ] || { echo "35-package: no QUB_APP_ID in $build" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check_tree() {  # ROOT PREFIX: the files an installation must hold
  local root=$1 prefix=$2 missing=0
  for file in bin/qub share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
              share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/32x32/apps/$id.png \
              share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png; do
    [ -e "$root$prefix/$file" ] || { echo "missing: $prefix/$file" >&2; missing=1; }
  done
  [ "$missing" -eq 0 ] || return 1
  [ -x "$root$prefix/bin/qub" ] || { echo "$prefix/bin/qub is not executable" >&2; return 1; }
  python3 - "$root$prefix/share/icons/hicolor" "$id" <<'PY'
import struct, sys
theme, app = sys.argv[1:]
for size in (16, 32, 48, 256):
    with open(f"{theme}/{size}x{size}/apps/{app}.png", "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{size}x{size} icon is not a PNG")
    if struct.unpack(">II", head[16:24]) != (size, size):
        sys.exit(f"{size}x{size} icon is {struct.unpack('>II', head[16:24])}")
PY
  desktop-file-validate "$root$prefix/share/applications/$id.desktop"
  appstreamcli validate --no-net "$root$prefix/share/metainfo/$id.metainfo.xml"
}

echo "-- cmake --install into a staging root"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
check_tree "$work/stage" /usr

echo "-- cpack"
(cd "$build" && rm -f qub_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/qub_*.deb)
echo "built $deb"
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Depends|Section):'
dpkg-deb --contents "$deb" | awk '{print $NF}'
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' ||
  { echo "the package does not depend on the Qt 6 runtime" >&2; exit 1; }
dpkg-deb -x "$deb" "$work/deb"
check_tree "$work/deb" /usr

if [ "$mode" = apt ]; then
  echo "-- installing the package"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$(realpath "$deb")" >/dev/null
  check_tree "" /usr
  tests/e2e/start_from_desktop_entry.sh "/usr/share/applications/$id.desktop"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -q qub >/dev/null
else
  tests/e2e/start_from_desktop_entry.sh "$work/deb/usr/share/applications/$id.desktop" \
    "$work/deb/usr/bin"
fi
echo "-- package checks passed"
