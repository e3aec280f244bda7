#!/usr/bin/env bash
# Starts the game the way a desktop menu would, from the Exec line of an installed desktop
# entry, in a private Xvfb server; passes when its window appears and Exit ends it with 0.
# Usage: start_from_desktop_entry.sh DESKTOP_FILE [BIN_DIR_TO_PUT_FIRST_ON_PATH]
set -euo pipefail
entry=$1
[ $# -ge 2 ] && export PATH="$2:$PATH"

exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
[ -n "$exec_line" ] || { echo "no Exec line in $entry" >&2; exit 1; }
command=$(printf '%s' "$exec_line" | sed 's/ *%[fFuUdDnNickvm]//g')

workdir=$(mktemp -d)
Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp >"$workdir/display" 2>/dev/null &
xvfb=$!
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$workdir/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$workdir/display")"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$workdir
echo "starting '$command' from $entry on $DISPLAY"

(cd "$workdir" && exec sh -c "exec $command") &
game=$!
window=""
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --name '^QUB$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$game" 2>/dev/null || { echo "the game exited before its window appeared" >&2; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "no QUB window within 15 s" >&2; exit 1; }
echo "window $window: $(xwininfo -id "$window" | grep -E 'Width|Height' | tr -s ' \n' ' ')"

# Exit through the Game menu, as a user would.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+g
sleep 0.5
xdotool key x
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then echo "the game did not exit on Game > Exit" >&2; exit 1; fi
wait "$game" && status=0 || status=$?
game=""
[ "$status" -eq 0 ] || { echo "the game exited with code $status" >&2; exit 1; }
echo "the window appeared and Exit ended the game with code 0"
