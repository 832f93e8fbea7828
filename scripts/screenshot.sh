#!/usr/bin/env bash
# Takes a picture of the editor showing the demo files: starts the built
# program on a virtual X server of its own (Xvfb) with settings of its own,
# opens the demo gta-vc.exe with File > Open, picks menu 19 (a French menu, so
# the accented letters show) and saves the window as a PNG. Every process it
# starts is ended when it ends, whatever the outcome.
#
#   bash scripts/screenshot.sh [OUTPUT.png] [BUILD_DIR]
#   bash scripts/screenshot.sh --preview [OUTPUT.png] [BUILD_DIR]
#
# With --preview the picture shows the editor beside its menu preview
# (Options > Menu Preview), with one item dragged to a new place and not yet
# applied. Defaults: docs/screenshot.png, or docs/preview.png with --preview,
# and build/ (build it first: bash scripts/build.sh build).
set -euo pipefail

mode=window
if [[ ${1:-} == --preview ]]; then
  mode=preview
  shift
fi
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=virtual-display.sh
source "$root/scripts/virtual-display.sh"
default_out=$root/docs/screenshot.png
[[ $mode == preview ]] && default_out=$root/docs/preview.png
out=$(realpath -m "${1:-$default_out}")
build=$(realpath -m "${2:-$root/build}")
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run bash scripts/setup.sh" >&2; exit 1; }
done
[[ -x $build/quillmark && -x $build/quillmark-demo ]] \
  || { echo "No editor in $build: run bash scripts/build.sh $build" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmark-shot.XXXXXX")
editor=
cleanup() {
  stop_process "$editor"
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

# A screen with room on the right for the preview at its full size.
start_virtual_display "$work" 1280x720x24
QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY='' HOME="$work/home" XDG_RUNTIME_DIR="$work/home" \
  start_detached editor "$work/bin/quillmark" >"$work/editor.log" 2>&1

window=$(wait_window '^Quillmark 1\.0$' 200) \
  || { echo "The editor's window did not appear: $(tr '\n' ' ' <"$work/editor.log")" >&2; exit 1; }
sleep 0.5
if [[ $mode == preview ]]; then
  # Room on the right for the preview at its full size.
  xdotool windowmove --sync "$window" 16 16
  sleep 0.3
fi

# File > Open: the demo executable.
xdotool windowfocus --sync "$window"
xdotool key ctrl+o
wait_focus_change 50 "$window" || true
dialog=$(xdotool getwindowfocus 2>/dev/null)
sleep 0.5
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "$work/demo/gta-vc.exe"
sleep 0.3
xdotool key Return
wait_hidden 100 "$dialog" || true
sleep 0.5

# Menu 19 in the menu list: click into the list, then Home and 19 x Down.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 40 150 click 1
sleep 0.3
xdotool key Home
for ((i = 0; i < 19; i++)); do xdotool key Down; done
sleep 0.5

shot=$work/shot.png
if [[ $mode == window ]]; then
  xdotool mousemove 1270 710 # the pointer out of the picture
  sleep 0.8
  import -window "$window" "$shot"
else
  # Options > Menu Preview (Ctrl+P); the preview opens beside the window.
  xdotool key ctrl+p
  preview=$(wait_window '^Menu Preview$' 50) || { echo "The menu preview did not appear." >&2; exit 1; }
  sleep 0.8
  eval "$(xdotool getwindowgeometry --shell "$preview")"
  px=$X py=$Y pw=$WIDTH
  # Drag the fourth item ("Écran et luminosité", centred on x 320, y 210) down
  # and to the right, in small steps as a hand would.
  scale=$(( pw * 1000 / 640 ))
  fromx=$(( px + 320 * scale / 1000 )) fromy=$(( py + 220 * scale / 1000 ))
  xdotool mousemove "$fromx" "$fromy" mousedown 1
  for ((i = 1; i <= 12; i++)); do
    xdotool mousemove $(( fromx + i * 8 * scale / 1000 )) $(( fromy + i * 10 * scale / 1000 ))
    sleep 0.03
  done
  xdotool mouseup 1
  xdotool mousemove 1270 710
  sleep 0.8
  eval "$(xdotool getwindowgeometry --shell "$window")"
  wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$preview")"
  right=$(( X + WIDTH > wx + ww ? X + WIDTH : wx + ww ))
  bottom=$(( Y + HEIGHT > wy + wh ? Y + HEIGHT : wy + wh ))
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$(( right - wx + 16 ))x$(( bottom - wy + 16 ))+$(( wx - 8 ))+$(( wy - 8 ))" +repage "$shot"
fi

xdotool windowfocus --sync "$window"
xdotool key ctrl+x
for ((i = 0; i < 50; i++)); do kill -0 "$editor" 2>/dev/null || break; sleep 0.1; done
mkdir -p "$(dirname "$out")"
cp "$shot" "$out"
echo "Screenshot written to $out"
