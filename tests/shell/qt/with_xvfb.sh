#!/usr/bin/env bash
# Runs a command in an X server of its own (Xvfb, Qt's xcb platform); with --atspi also under a
# session bus of its own with the AT-SPI bus running and Qt's bridge to it on, as where a screen
# reader listens. What it starts ends with the command, whose exit code it returns.
#   with_xvfb.sh [--atspi] COMMAND [ARG...]
# Exits with 77, a skip to CTest, when Xvfb (or for --atspi dbus-run-session or the AT-SPI bus
# launcher) is not installed: tools/install-deps.sh qt installs them.
set -euo pipefail
atspi=false
if [ "${1:-}" = --atspi ]; then atspi=true; shift; fi
[ $# -gt 0 ] || { echo "usage: with_xvfb.sh [--atspi] COMMAND [ARG...]" >&2; exit 2; }

skip() { echo "with_xvfb: $1 is not installed (tools/install-deps.sh qt)" >&2; exit 77; }
command -v Xvfb >/dev/null || skip Xvfb
launcher=""
if $atspi; then
  command -v dbus-run-session >/dev/null || skip dbus-run-session
  command -v dbus-send >/dev/null || skip dbus-send
  for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    if [ -x "$candidate" ]; then launcher=$candidate; break; fi
  done
  [ -n "$launcher" ] || skip at-spi-bus-launcher
fi

# A runtime folder of its own, so that nothing reaches the user's session.
scratch=$(mktemp -d)
export XDG_RUNTIME_DIR=$scratch
# On a display the server picks itself (-displayfd), so that servers started at the same time
# cannot take the same number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(cat "$scratch/display")
export DISPLAY QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

if ! $atspi; then
  "$@" && status=0 || status=$?
  exit "$status"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
unset AT_SPI_BUS_ADDRESS
# In the private session: the AT-SPI bus launcher, then the command once the launcher owns its
# name on the session bus; the launcher is ended after the command (the session bus with it).
# shellcheck disable=SC2016  # the inner shell's own variables
dbus-run-session -- bash -c '
  set -u
  "$0" --launch-immediately &
  launcher=$!
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" &&
      break
    sleep 0.1
  done
  "$@" && status=0 || status=$?
  kill "$launcher" 2>/dev/null
  wait "$launcher" 2>/dev/null
  exit "$status"' "$launcher" "$@"
