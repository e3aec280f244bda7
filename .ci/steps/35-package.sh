#!/usr/bin/env bash
# Desktop integration and the Debian package: checks what cmake --install --strip puts where
# (the desktop entry, the AppStream metainfo, the manual page, the licence and changelog),
# builds the package with cpack, checks it with lintian (any error or warning fails), installs
# it (PACKAGE_INSTALL=extract only unpacks it into a temporary root) and starts the game from
# the installed desktop entry's Exec line under Xvfb. In the build folder it writes only
# install_manifest_qub.txt and packaging/installed/.
# ci-reads: build
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
mode=${PACKAGE_INSTALL:-apt}

tools/install-deps.sh build package

[ -x "$build/shell/qt/qub" ] || { echo "35-package: $build/shell/qt/qub was not built" >&2; exit 1; }
id=$(sed -n 's/^QUB_APP_ID:STRING=//p' "$build/CMakeCache.txt")
[ -n "$id" ] || { echo "35-package: no QUB_APP_ID in $build" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check_tree() {  # ROOT PREFIX: the files an installation must hold
  local root=$1 prefix=$2 missing=0 entry
  for file in games/qub games/qub-engine share/applications/$id.desktop \
              share/metainfo/$id.metainfo.xml share/man/man6/qub.6.gz share/man/man6/qub-engine.6.gz share/doc/qub/copyright share/doc/qub/changelog.gz \
              share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/32x32/apps/$id.png \
              share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png; do
    [ -e "$root$prefix/$file" ] || { echo "missing: $prefix/$file" >&2; missing=1; }
  done
  [ "$missing" -eq 0 ] || return 1
  [ -x "$root$prefix/games/qub" ] || { echo "$prefix/games/qub is not executable" >&2; return 1; }
  if readelf -S "$root$prefix/games/qub" | grep -Eq '\.(symtab|debug_)'; then
    echo "$prefix/games/qub is not stripped" >&2
    return 1
  fi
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
  entry=$root$prefix/share/applications/$id.desktop
  desktop-file-validate "$entry"
  grep -qx "Exec=$prefix/games/qub" "$entry" || { echo "$entry does not start $prefix/games/qub" >&2; return 1; }
  grep -qx "Icon=$id" "$entry" || { echo "$entry does not name the icon $id" >&2; return 1; }
  appstreamcli validate --no-net "$root$prefix/share/metainfo/$id.metainfo.xml"
  # The manual page as man shows it, with groff's warnings on.
  local warnings
  for page in qub qub-engine; do
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$root$prefix/share/man/man6/$page.6.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$page(6): $warnings" >&2; return 1; }
  done
}

echo "-- cmake --install --strip into a staging root"
# As component qub, so that build/install_manifest.txt stays the one of the last real install.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr --strip --component qub >/dev/null
check_tree "$work/stage" /usr

echo "-- cpack"
cpack --config "$build/CPackConfig.cmake" -B "$work/package" -G DEB >/dev/null
deb=$(ls "$work"/package/qub_*.deb)
echo "built $(basename "$deb")"
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Depends|Section):'
dpkg-deb --contents "$deb" | awk '{print $NF}'
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' ||
  { echo "the package does not depend on the Qt 6 runtime" >&2; exit 1; }
dpkg-deb -x "$deb" "$work/deb"
check_tree "$work/deb" /usr

echo "-- lintian"
# Lintian refuses nothing as root but says so on stderr; its tags go to stdout.
report=$(lintian --fail-on error,warning "$deb" 2>/dev/null) && status=0 || status=$?
[ -z "$report" ] || echo "$report"
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' <<<"$report"; then
  echo "lintian reports errors or warnings on $(basename "$deb")" >&2
  exit 1
fi
echo "lintian: no errors, no warnings"

if [ "$mode" = apt ]; then
  echo "-- installing the package"
  tools/install-deps.sh --apt-get install -y -q "$deb" >/dev/null
  check_tree "" /usr
  tests/e2e/start_from_desktop_entry.sh "/usr/share/applications/$id.desktop"
  tools/install-deps.sh --apt-get remove -y -q qub >/dev/null
else
  # The unpacked entry names /usr/games/qub; started from the temporary root instead.
  sed "s|^Exec=/usr/|Exec=$work/deb/usr/|" "$work/deb/usr/share/applications/$id.desktop" \
    >"$work/$id.desktop"
  tests/e2e/start_from_desktop_entry.sh "$work/$id.desktop"
fi
echo "-- package checks passed"
