#!/usr/bin/env bash
# Smoke test of the real editor under a virtual X server: it starts the built
# program with its own settings file and the demo files, opens the demo
# executable through File > Open, exports the table with File > Save as Text,
# checks that all 33 menus are there, closes the window with Ctrl+X, checks
# that the settings file was written, and that the exported text equals what
# quillmark-export writes for the same files.
#
#   smoke.sh QUILLMARK QUILLMARK-DEMO QUILLMARK-EXPORT
#
# Exit status 77 means skipped: xvfb-run, xdotool or the program is missing.
set -uo pipefail

readonly SKIP=77
editor=${1:-}
demo_tool=${2:-}
export_tool=${3:-}

skip() { echo "SKIPPED: $*"; exit "$SKIP"; }
fail() { echo "FAILED: $*"; [[ -n ${work:-} && -f $work/screen.png ]] && echo "Last screenshot: $work/screen.png"; exit 1; }

if [[ ${1:-} != --inner ]]; then
  command -v xvfb-run >/dev/null || skip "xvfb-run is not installed (Debian package xvfb; scripts/setup.sh installs it)."
  command -v xdotool >/dev/null || skip "xdotool is not installed (scripts/setup.sh installs it)."
  [[ -x $editor ]] || skip "the editor program '$editor' has not been built."
  [[ -x $demo_tool && -x $export_tool ]] || fail "quillmark-demo or quillmark-export not found."

  work=$(mktemp -d "${TMPDIR:-/tmp}/quillmark-smoke.XXXXXX")
  export work
  keep=0
  cleanup() { if ((keep)); then echo "Files kept in $work"; else rm -rf "$work"; fi; }
  trap cleanup EXIT

  # The program reads Quillmark.ini beside itself: a copy in a fresh folder
  # gets settings of its own. The offset is written in hexadecimal; the
  # program writes it back in decimal, which shows that it wrote the file.
  mkdir -p "$work/bin" "$work/home"
  chmod 700 "$work/home"
  cp "$editor" "$work/bin/quillmark"
  "$demo_tool" "$work/demo" >/dev/null || fail "quillmark-demo could not write the demo files."
  printf '[SETTINGS]\ngxtfile=%s\noffset=$2D6770\n' "$work/demo/demo.gxt" >"$work/bin/Quillmark.ini"

  HOME="$work/home" XDG_RUNTIME_DIR="$work/home" \
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inner "$work" "$export_tool"
  status=$?
  if ((status != 0)); then
    keep=1
    exit "$status"
  fi
  echo "PASSED"
  exit 0
fi

# --- inside the X server -----------------------------------------------------------
work=$2
export_tool=$3
exe="$work/demo/gta-vc.exe"
gxt="$work/demo/demo.gxt"
export="$work/menu.txt"

shot() { import -window root "$work/screen.png" 2>/dev/null || true; }

# Waits up to $2 tenths of a second for a visible window whose title matches $1.
wait_window() {
  local w
  for ((i = 0; i < $2; i++)); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    if [[ -n $w ]]; then echo "$w"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Waits up to $1 tenths of a second for the focus to leave window $2 (a dialog opened).
wait_focus_change() {
  for ((i = 0; i < $1; i++)); do
    [[ $(xdotool getwindowfocus 2>/dev/null) != "$2" ]] && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to $1 tenths of a second until window $2 is no longer shown.
wait_hidden() {
  for ((i = 0; i < $1; i++)); do
    xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$2" || return 0
    sleep 0.1
  done
  return 1
}

# The visible windows other than the main window (a dialog or a message).
others() { xdotool search --onlyvisible --name . 2>/dev/null | grep -vx "$window" | tr '\n' ' '; }

# Types a path into the file dialog that has the focus and confirms it.
answer_dialog() {
  sleep 0.5
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 5 "$1"
  sleep 0.3
  xdotool key Return
}

"$work/bin/quillmark" >"$work/editor.log" 2>&1 &
pid=$!

window=$(wait_window '^Quillmark 1\.0$' 200) || { shot; fail "the window \"Quillmark 1.0\" did not appear within 20 s."; }
echo "Window $window is up."
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null

# File > Open, the demo executable.
xdotool key ctrl+o
wait_focus_change 50 "$window" || { shot; fail "Ctrl+O showed no open dialog."; }
dialog=$(xdotool getwindowfocus)
answer_dialog "$exe"
wait_hidden 100 "$dialog" || { shot; fail "the open dialog did not close."; }
sleep 0.5
[[ -z $(others) ]] || { shot; fail "a message came up after the open."; }
xdotool windowfocus --sync "$window" 2>/dev/null

# File > Save as Text.
xdotool key ctrl+s
wait_focus_change 50 "$window" || { shot; fail "Ctrl+S showed no save dialog (were the files opened?)."; }
dialog=$(xdotool getwindowfocus)
answer_dialog "$export"
wait_hidden 100 "$dialog" || { shot; fail "the save dialog did not close."; }
for ((i = 0; i < 50; i++)); do [[ -s $export ]] && break; sleep 0.1; done
shot
[[ -s $export ]] || fail "the export file was not written."

menus=$(grep -c $'^\[Menu [0-9]*\] - Offset: [0-9]*\r$' "$export")
[[ $menus == 33 ]] || fail "the export lists $menus menus, not 33."
echo "The export lists 33 menus."
head -n 1 "$export" | grep -q $'^Menu of .*gta-vc\\.exe\r$' || fail "the first line does not name gta-vc.exe."

# File > Exit.
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key ctrl+x
for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  shot
  kill "$pid"
  fail "Ctrl+X did not close the window."
fi
wait "$pid"
code=$?
((code == 0)) || fail "the editor ended with exit code $code (log: $(tr '\n' ' ' <"$work/editor.log"))."

settings=$(tr -d '\r' <"$work/bin/Quillmark.ini")
grep -qx 'offset=2975600' <<<"$settings" || fail "Quillmark.ini was not written: $settings"
grep -qx "gxtfile=$gxt" <<<"$settings" || fail "Quillmark.ini lost the GXT path: $settings"
echo "Quillmark.ini was written."

# The same text from the command line (once the editor has let go of the files).
"$export_tool" --gxt "$gxt" "$exe" "$work/cli.txt" || fail "quillmark-export failed."
cmp "$export" "$work/cli.txt" || fail "the window's export differs from quillmark-export's."
echo "The window's export equals quillmark-export's."
exit 0
