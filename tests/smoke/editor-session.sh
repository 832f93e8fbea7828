# Sourced by the smoke tests that drive the real editor on a virtual X
# server of its own with xdotool. The caller sets editor and demo_tool (the
# programs) before it sources this file; then:
#
#   start_editor             copies the editor into a fresh folder with its own settings file and
#                            the demo files, starts it and waits for its window ($window)
#   open_demo                File > Open on the demo executable ($exe)
#   click_at X Y             a click in the client area (the 401 x 370 pixels below the menu bar)
#   keys KEY...              keys for the focused control, one after the other
#   answer_dialog PATH       types PATH into the file dialog that has the focus and confirms it
#   others                   the visible windows other than the main window
#   shot                     a screenshot of the whole screen into $work/screen.png
#   skip WHY, fail WHY       end the test: skipped (77) or failed (1)
#   record_byte MENU AT      the byte AT of record MENU of the demo executable, unsigned
#   record_word MENU AT      the 16-bit little-endian number at AT of record MENU
#
# Every process started here ends when the caller ends.

readonly SKIP=77
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/virtual-display.sh
source "$here/../../scripts/virtual-display.sh"

skip() { echo "SKIPPED: $*"; exit "$SKIP"; }
fail() {
  echo "FAILED: $*"
  [[ -n ${work:-} && -f $work/screen.png ]] && echo "Last screenshot: $work/screen.png"
  keep=1
  exit 1
}

command -v Xvfb >/dev/null || skip "Xvfb is not installed (Debian package xvfb; scripts/setup.sh installs it)."
command -v xdotool >/dev/null || skip "xdotool is not installed (scripts/setup.sh installs it)."
[[ -x ${editor:-} ]] || skip "the editor program '${editor:-}' has not been built."
[[ -x ${demo_tool:-} ]] || fail "quillmark-demo not found."

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmark-smoke.XXXXXX")
keep=0
pid=
window=
cleanup() {
  stop_process "$pid"
  stop_virtual_display
  if ((keep)); then echo "Files kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'fail "interrupted."' INT TERM HUP

exe="$work/demo/gta-vc.exe"
gxt="$work/demo/demo.gxt"
readonly table_offset=2975600

shot() { import -window root "$work/screen.png" 2>/dev/null || true; }
others() { xdotool search --onlyvisible --name . 2>/dev/null | grep -vx "$window" | tr '\n' ' '; }

answer_dialog() {
  sleep 0.5
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 5 "$1"
  sleep 0.3
  xdotool key Return
}

client_top=0
click_at() {
  xdotool mousemove --window "$window" $((2 + $1)) $((client_top + $2)) click 1
  sleep 0.3
}

keys() {
  xdotool key --delay 50 "$@"
  sleep 0.3
}

record_byte() { od -An -t u1 -j $((table_offset + $1 * 226 + $2)) -N 1 "$exe" | tr -d ' '; }
record_word() { od -An -t u2 -j $((table_offset + $1 * 226 + $2)) -N 2 "$exe" | tr -d ' '; }

start_editor() {
  # The program reads Quillmark.ini beside itself: a copy in a fresh folder gets settings of its own.
  mkdir -p "$work/bin" "$work/home"
  chmod 700 "$work/home"
  cp "$editor" "$work/bin/quillmark"
  "$demo_tool" "$work/demo" >/dev/null || fail "quillmark-demo could not write the demo files."
  printf '[SETTINGS]\ngxtfile=%s\noffset=%s\n' "$gxt" "$table_offset" >"$work/bin/Quillmark.ini"
  start_virtual_display "$work" || fail "the virtual X server did not start."
  echo "Virtual X server on display $DISPLAY."
  QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY='' HOME="$work/home" XDG_RUNTIME_DIR="$work/home" \
    start_detached pid "$work/bin/quillmark" >"$work/editor.log" 2>&1
  window=$(wait_window '^Quillmark 1\.0$' 200) || { shot; fail "the window \"Quillmark 1.0\" did not appear within 20 s."; }
  echo "Window $window is up."
  sleep 0.5
  xdotool windowfocus --sync "$window" 2>/dev/null
  eval "$(xdotool getwindowgeometry --shell "$window")"
  client_top=$((HEIGHT - 2 - 370))
}

open_demo() {
  local dialog
  xdotool key ctrl+o
  wait_focus_change 50 "$window" || { shot; fail "Ctrl+O showed no open dialog."; }
  dialog=$(xdotool getwindowfocus)
  answer_dialog "$exe"
  wait_hidden 100 "$dialog" || { shot; fail "the open dialog did not close."; }
  sleep 0.5
  [[ -z $(others) ]] || { shot; fail "a message came up after the open."; }
  xdotool windowfocus --sync "$window" 2>/dev/null
}
