#!/usr/bin/env bash
# Desktop integration and the Debian package: checks what cmake --install --strip puts where
# (the desktop entry, the AppStream metainfo, the manual page, the licence and changelog),
# builds the package with cpack, checks it with lintian (any tag fails, pedantic and
# informational ones too, but for the one justified below), installs it (PACKAGE_INSTALL=extract
# only unpacks it into a temporary root) and starts the game from the installed desktop entry's
# Exec line under Xvfb; and it uninstalls a staged install with tools/uninstall.sh. In the build
# folder it writes only install_manifest_qub.txt, install_folders_qub.txt and
# packaging/installed/.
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

echo "-- tools/uninstall.sh after two installs into a root that had some folders"
# It removes every file and every folder the first install made, once empty; the folders that
# were there (one of them empty), another program's file and the folders that hold it stay.
root=$work/uninstall
mkdir -p "$root/usr/games" "$root/usr/share/doc/other"
touch "$root/usr/share/doc/other/README"
for _ in 1 2; do
  DESTDIR=$root cmake --install "$build" --prefix /usr --strip --component qub >/dev/null
done
touch "$root/usr/share/icons/hicolor/48x48/other.png"
# Without the install's DESTDIR it would remove /usr's files: it refuses.
if tools/uninstall.sh "$build" qub >/dev/null 2>&1; then
  echo "tools/uninstall.sh ran without the install's DESTDIR" >&2
  exit 1
fi
DESTDIR=$root tools/uninstall.sh "$build" qub >/dev/null
left=$(cd "$root" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
expected="./usr ./usr/games ./usr/share ./usr/share/doc ./usr/share/doc/other \
./usr/share/doc/other/README ./usr/share/icons ./usr/share/icons/hicolor \
./usr/share/icons/hicolor/48x48 ./usr/share/icons/hicolor/48x48/other.png "
[ "$left" = "$expected" ] || { echo "after uninstalling: $left" >&2; echo "expected: $expected" >&2; exit 1; }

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
# Every tag, pedantic and informational ones included, fails but for those justified here:
#   hardening-no-fortify-functions, while every compilation of the build is fortified and the
#   game's unfortified libc calls are only read and readlink: both fill std::vector and
#   std::string storage, whose size the compiler cannot see, so _FORTIFY_SOURCE leaves them
#   as they are (a checked __read_chk needs a buffer of known size and a length that is not).
fortified_calls_justified() {
  local unfortified
  python3 - "$build/compile_commands.json" "$build/CMakeCache.txt" <<'PY' || return 1
import json, sys
commands, cache = sys.argv[1:]
if "QUB_COMPILER_FORTIFIES:INTERNAL=1\n" in open(cache).read():
    sys.exit(0)
plain = [e["file"] for e in json.load(open(commands)) if "-D_FORTIFY_SOURCE=" not in e["command"]]
if plain:
    sys.exit(f"{len(plain)} files compiled without _FORTIFY_SOURCE, {plain[0]} first")
PY
  unfortified=$(nm -D --undefined-only "$work/deb/usr/games/qub" | awk '{sub(/@.*/, "", $2); print $2}' |
    grep -xFf <(grep -v '^#' /usr/share/lintian/data/binaries/hardened-functions) |
    grep -vx -e read -e readlink || true)
  [ -z "$unfortified" ] ||
    { echo "usr/games/qub calls unfortified: ${unfortified//$'\n'/ }" >&2; return 1; }
}
# Lintian refuses nothing as root but says so on stderr; its tags go to stdout. It exits with 1
# for any tag shown, 2 when it could not check the package.
report=$(lintian --pedantic -I "$deb" 2>/dev/null) && status=0 || status=$?
[ -z "$report" ] || echo "$report"
[ "$status" -le 1 ] || { echo "lintian could not check $(basename "$deb")" >&2; exit 1; }
tags=$(grep -E '^[A-Z]: ' <<<"$report" || true)
fortify_tag='I: qub: hardening-no-fortify-functions [usr/games/qub]'
if grep -qxF "$fortify_tag" <<<"$tags" && fortified_calls_justified; then
  tags=$(grep -vxF "$fortify_tag" <<<"$tags" || true)
fi
if [ -n "$tags" ]; then
  echo "lintian reports on $(basename "$deb"):" >&2
  echo "$tags" >&2
  exit 1
fi
echo "lintian --pedantic -I: nothing but what is justified"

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
