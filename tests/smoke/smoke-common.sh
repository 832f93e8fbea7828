# What the smoke tests share, on top of the functions of
# scripts/virtual-display.sh, which it sources; source it first.
#
#   smoke_begin NAME    skips the test (exit 77) without Xvfb or xdotool, makes
#                       the test's folder $work, and sets the traps that end
#                       what the test started ($pid, the X server) whatever
#                       the outcome; a test may define smoke_stop_more to end
#                       more, which runs first
#   skip MESSAGE        the test is skipped
#   fail MESSAGE        the test fails; its folder is kept for a look
#   shot                a picture of the whole screen, $work/screen.png
#   await_editor TENTHS  waits up to TENTHS/10 s for the editor's window, focuses
#                       it and takes it as $window (for click_at and others)
#   await_editor_end TENTHS WHAT [LOG]  waits up to TENTHS/10 s for the editor
#                       ($pid) to end after WHAT (Ctrl+X...): it must, with
#                       exit status 0; LOG is its output, shown otherwise
#
# and for the Linux editor ($editor) with the demo files ($demo_tool):
#   start_editor_with_demo OFFSET  copies the editor into a fresh folder with a
#                       settings file of its own (the demo's GXT file, the
#                       table's offset as OFFSET is written) and the demo files
#                       ($exe, $gxt), starts a virtual X server and the editor
#                       on it, and waits for its window
#   answer_dialog PATH  types PATH into the file dialog that has the focus and confirms it
#   open_demo           File > Open on the demo executable; no message may follow

# shellcheck source=../../scripts/virtual-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"

readonly SKIP=77

skip() {
  echo "SKIPPED: $*"
  exit "$SKIP"
}

fail() {
  echo "FAILED: $*"
  [[ -n ${work:-} && -f $work/screen.png ]] && echo "Last screenshot: $work/screen.png"
  keep=1
  exit 1
}

shot() { import -window root "$work/screen.png" 2>/dev/null || true; }

smoke_end() {
  stop_process "$pid"
  if declare -F smoke_stop_more >/dev/null; then smoke_stop_more; fi
  stop_virtual_display
  if ((keep)); then echo "Files kept in $work"; else rm -rf "$work"; fi
}

smoke_begin() {
  command -v Xvfb >/dev/null || skip "Xvfb is not installed (Debian package xvfb; scripts/setup.sh installs it)."
  command -v xdotool >/dev/null || skip "xdotool is not installed (scripts/setup.sh installs it)."
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  keep=0
  pid=
  trap smoke_end EXIT
  trap 'fail "interrupted."' INT TERM HUP
}

await_editor() {
  window=$(wait_window '^Quillmark 1\.0$' "$1") ||
    { shot; fail "the window \"Quillmark 1.0\" did not appear within $(($1 / 10)) s."; }
  echo "Window $window is up."
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null
  find_client_area "$window"
}

await_editor_end() {
  local i code
  for ((i = 0; i < $1; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    shot
    fail "$2 did not end the program."
  fi
  wait "$pid"
  code=$?
  pid=
  ((code == 0)) || fail "the editor ended with exit code $code${3:+ (log: $(tr '\n' ' ' <"$3"))}."
}

start_editor_with_demo() {
  # The program reads Quillmark.ini beside itself: a copy in a fresh folder
  # gets settings of its own.
  mkdir -p "$work/bin" "$work/home"
  chmod 700 "$work/home"
  cp "$editor" "$work/bin/quillmark"
  "$demo_tool" "$work/demo" >/dev/null || fail "quillmark-demo could not write the demo files."
  exe="$work/demo/gta-vc.exe"
  gxt="$work/demo/demo.gxt"
  printf '[SETTINGS]\ngxtfile=%s\noffset=%s\n' "$gxt" "$1" >"$work/bin/Quillmark.ini"
  start_virtual_display "$work" || fail "the virtual X server did not start."
  echo "Virtual X server on display $DISPLAY."
  QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY='' HOME="$work/home" XDG_RUNTIME_DIR="$work/home" \
    start_detached pid "$work/bin/quillmark" >"$work/editor.log" 2>&1
  await_editor 200
}

answer_dialog() {
  sleep 0.5
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 5 "$1"
  sleep 0.3
  xdotool key Return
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
