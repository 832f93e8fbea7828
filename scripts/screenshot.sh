#!/usr/bin/env bash
# Takes a picture of the editor showing the demo files: starts the built
# program on a virtual X server of its own (Xvfb) with settings of its own,
# opens the demo gta-vc.exe with File > Open, picks menu 19 (a French menu, so
# the accented letters show) and saves the window as a PNG. Every process it
# starts is ended when it ends, whatever the outcome.
#
#   bash scripts/screenshot.sh [OUTPUT.png] [BUILD_DIR]
#   bash scripts/screenshot.sh --preview [OUTPUT.png] [BUILD_DIR]
#   bash scripts/screenshot.sh --changes [OUTPUT.png] [BUILD_DIR]
#
# With --changes the picture shows the editor beside its Changes window:
# three items changed in two menus (19 and 20) and saved, then one field
# reverted from the Changes window, undone and redone, not yet saved. Then
# Save Menu writes it, and the script prints where the executable differs
# from its backup (cmp -l: position, backup byte, new byte, in octal).
#
# With --preview the picture shows the editor beside its menu preview
# (Options > Menu Preview), with one item dragged to a new place and not yet
# applied. Defaults: docs/screenshot.png, docs/preview.png with --preview or
# docs/changes.png with --changes,
# and build/ (build it first: bash scripts/build.sh build).
set -euo pipefail

mode=window
if [[ ${1:-} == --preview || ${1:-} == --changes ]]; then
  mode=${1#--}
  shift
fi
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=virtual-display.sh
source "$root/scripts/virtual-display.sh"
default_out=$root/docs/screenshot.png
[[ $mode == preview ]] && default_out=$root/docs/preview.png
[[ $mode == changes ]] && default_out=$root/docs/changes.png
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
if [[ $mode != window ]]; then
  # Room on the right for the second window.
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

# A click at x, y of the window's client area (below the menu bar).
click_at() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}
# Types text into the edit field at x, y in place of what it holds.
retype_at() {
  click_at "$1" "$2"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$3"
  sleep 0.2
}
# Item row k of the item list, and the fields and buttons used below.
item_row() { echo $(( 133 + 14 * $1 )); }
apply_item() { click_at 298 362; }
save_menu() { click_at 50 376; }

# The two windows cut out of the screen, side by side.
shoot_both() {
  local second=$1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$second")"
  local right=$(( X + WIDTH > wx + ww ? X + WIDTH : wx + ww ))
  local bottom=$(( Y + HEIGHT > wy + wh ? Y + HEIGHT : wy + wh ))
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$(( right - wx + 16 ))x$(( bottom - wy + 16 ))+$(( wx - 8 ))+$(( wy - 8 ))" +repage "$shot"
}

shot=$work/shot.png
if [[ $mode == changes ]]; then
  # Menu 19: the second item's X and the third item's Y, applied; Save Menu
  # makes the backup, the original the Changes window compares with.
  click_at 150 "$(item_row 1)"
  retype_at 238 334 300
  apply_item
  click_at 150 "$(item_row 2)"
  retype_at 298 334 150
  apply_item
  save_menu
  # Menu 20: the first item's X.
  click_at 40 290 # menu 19 in the menu list
  xdotool key Down
  sleep 0.5
  click_at 150 "$(item_row 0)"
  retype_at 238 334 200
  apply_item
  save_menu
  # Options > Changes.
  xdotool key alt+o
  sleep 0.3
  xdotool key h
  changes=$(wait_window '^Changes$' 50) || { echo "The Changes window did not appear." >&2; exit 1; }
  sleep 0.8
  # Revert the first line of menu 19 (its second item's X): the list has the
  # focus; Home selects menu 19's own line, Down its first field line.
  xdotool windowfocus --sync "$changes"
  eval "$(xdotool getwindowgeometry --shell "$changes")"
  xdotool mousemove --window "$changes" 60 $(( HEIGHT / 2 )) click 1
  sleep 0.3
  xdotool key Home Down
  sleep 0.3
  xdotool key alt+r
  sleep 0.5
  # Undo the revert, redo it: the line is unsaved, back to the original.
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+z
  sleep 0.5
  xdotool key ctrl+y
  sleep 0.5
  xdotool windowfocus --sync "$changes"
  xdotool mousemove 1270 710
  sleep 0.8
  shoot_both "$changes"
  # Save Menu writes the reverted field.
  xdotool windowfocus --sync "$window"
  save_menu
  sleep 0.5
  echo "Bytes of the executable that differ from its backup (cmp -l):"
  cmp -l "$work/demo/gta-vc.exe.bak" "$work/demo/gta-vc.exe" || true
elif [[ $mode == window ]]; then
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
  # Drag the fourth item ("Écran et luminosité", stored at 0, 0 and drawn 29 below
  # the third, centred on x 320, y 237) down
  # and to the right, in small steps as a hand would.
  scale=$(( pw * 1000 / 640 ))
  fromx=$(( px + 320 * scale / 1000 )) fromy=$(( py + 247 * scale / 1000 ))
  xdotool mousemove "$fromx" "$fromy" mousedown 1
  for ((i = 1; i <= 12; i++)); do
    xdotool mousemove $(( fromx + i * 8 * scale / 1000 )) $(( fromy + i * 10 * scale / 1000 ))
    sleep 0.03
  done
  xdotool mouseup 1
  xdotool mousemove 1270 710
  sleep 0.8
  shoot_both "$preview"
fi

xdotool windowfocus --sync "$window"
xdotool key ctrl+x
for ((i = 0; i < 50; i++)); do kill -0 "$editor" 2>/dev/null || break; sleep 0.1; done
mkdir -p "$(dirname "$out")"
cp "$shot" "$out"
echo "Screenshot written to $out"
