# What the smoke tests share; source it after scripts/virtual-display.sh.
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
