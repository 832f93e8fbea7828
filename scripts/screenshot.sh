#!/usr/bin/env bash
# Takes a picture of the editor showing the demo files: starts the built
# program on a virtual X server of its own (Xvfb) with settings of its own,
# opens the demo gta-vc.exe with File > Open, picks menu 19 (a French menu, so
# the accented letters show) and saves the window as a PNG. Every process it
# starts is ended when it ends, whatever the outcome.
#
#   bash scripts/screenshot.sh [OUTPUT.png] [BUILD_DIR]
#
# Defaults: docs/screenshot.png and build/ (build it first: bash scripts/build.sh build).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=virtual-display.sh
source "$root/scripts/virtual-display.sh"
out=$(realpath -m "${1:-$root/docs/screenshot.png}")
build=$(realpath -m "${2:-$root/build}")
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run bash scripts/setup.sh" >&2; exit 1; }
done
[[ -x $build/quillmark && -x $build/quillmark-demo ]] \
  || { echo "No editor in $build: run bash scripts/build.sh $build" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmark-shot.XXXXXX")
pid=
cleanup() {
  stop_process "$pid"
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
mkdir -p "$work/bin" "$work/home"
chmod 700 "$work/home"
cp "$build/quillmark" "$work/bin/quillmark"
"$build/quillmark-demo" "$work/demo" >/dev/null
printf '[SETTINGS]\ngxtfile=%s\noffset=2975600\n' "$work/demo/demo.gxt" >"$work/bin/Quillmark.ini"

start_virtual_display "$work"
QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY='' HOME="$work/home" XDG_RUNTIME_DIR="$work/home" \
  start_detached pid "$work/bin/quillmark" >"$work/editor.log" 2>&1

window=""
for ((i = 0; i < 200; i++)); do
  window=$(xdotool search --onlyvisible --name '^Quillmark 1\.0$' 2>/dev/null | head -n 1) || true
  [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || { echo "The editor's window did not appear: $(tr '\n' ' ' <"$work/editor.log")" >&2; exit 1; }
sleep 0.5

# File > Open: the demo executable.
xdotool windowfocus --sync "$window"
xdotool key ctrl+o
for ((i = 0; i < 50; i++)); do [[ $(xdotool getwindowfocus 2>/dev/null) != "$window" ]] && break; sleep 0.1; done
dialog=$(xdotool getwindowfocus 2>/dev/null)
sleep 0.5
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "$work/demo/gta-vc.exe"
sleep 0.3
xdotool key Return
for ((i = 0; i < 100; i++)); do
  xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$dialog" || break
  sleep 0.1
done
sleep 0.5

# Menu 19 in the menu list: click into the list, then Home and 19 x Down.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 40 150 click 1
sleep 0.3
xdotool key Home
for ((i = 0; i < 19; i++)); do xdotool key Down; done
xdotool mousemove 1000 760 # the pointer out of the picture
sleep 0.8

import -window "$window" "$work/shot.png"
xdotool key ctrl+x
for ((i = 0; i < 50; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done

mkdir -p "$(dirname "$out")"
cp "$work/shot.png" "$out"
echo "Screenshot written to $out"
