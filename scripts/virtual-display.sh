# Functions for scripts that run the editor on a virtual X server of their
# own; source this file. The server picks a free display number itself and
# reports it (Xvfb -displayfd), so servers that others start at the same time
# never get the same number (xvfb-run -a guesses a number from the lock files
# and may lose that race). Where setpriv is there, every process started here
# is killed when the calling script dies, even by SIGKILL.
#
#   start_virtual_display DIR [WxHxD]  starts Xvfb (files in DIR; screen 1024x768x24 unless given), exports DISPLAY
#   start_detached NAME CMD...   starts CMD in the background; its PID goes into the variable NAME
#   stop_process PID             ends PID: TERM, and KILL after 3 s
#   stop_virtual_display         ends the server
#
# and, for driving the editor there with xdotool:
#
#   wait_window TITLE TENTHS     prints the first visible window whose title matches TITLE; fails after TENTHS/10 s
#   wait_focus_change TENTHS WINDOW  waits until the focus leaves WINDOW (a dialog opened)
#   shown WINDOW                 whether WINDOW is shown
#   wait_hidden TENTHS WINDOW    waits until WINDOW is no longer shown
#   find_client_area WINDOW      takes WINDOW as the editor's main window, for click_at and others
#   click_at X Y                 clicks at X, Y of its client area (the 401 x 370 pixels below the menu bar)
#   keys KEY...                  presses the keys for the focused control, one after the other
#   others                       the visible windows other than the main window and the window in
#                                $preview, when set (the menu preview): a dialog or a message
#
# The caller's trap on EXIT stops what it started; the editor is started with
# QT_QPA_PLATFORM=xcb so that it draws on this server whatever the calling
# environment says.

VIRTUAL_DISPLAY_PID=

start_detached() {
  local name=$1
  shift
  if command -v setpriv >/dev/null; then
    setpriv --pdeathsig TERM -- "$@" &
  else
    "$@" &
  fi
  printf -v "$name" '%s' "$!"
}

stop_process() {
  local pid=$1 i
  [[ -n $pid ]] || return 0
  kill "$pid" 2>/dev/null || return 0
  for ((i = 0; i < 30; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

start_virtual_display() {
  local dir=$1 screen=${2:-1024x768x24} number i
  : >"$dir/display-number"
  start_detached VIRTUAL_DISPLAY_PID Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp \
    3>"$dir/display-number" 2>"$dir/xvfb.log"
  # The number comes once the server accepts connections.
  for ((i = 0; i < 100; i++)); do
    if [[ $(tail -c 1 "$dir/display-number") == "" && -s $dir/display-number ]]; then
      read -r number <"$dir/display-number"
      export DISPLAY=":$number"
      return 0
    fi
    kill -0 "$VIRTUAL_DISPLAY_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb did not start: $(tr '\n' ' ' <"$dir/xvfb.log")" >&2
  stop_virtual_display
  return 1
}

stop_virtual_display() {
  stop_process "$VIRTUAL_DISPLAY_PID"
  VIRTUAL_DISPLAY_PID=
}

wait_window() {
  local w i
  for ((i = 0; i < $2; i++)); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    if [[ -n $w ]]; then echo "$w"; return 0; fi
    sleep 0.1
  done
  return 1
}

wait_focus_change() {
  local i
  for ((i = 0; i < $1; i++)); do
    [[ $(xdotool getwindowfocus 2>/dev/null) != "$2" ]] && return 0
    sleep 0.1
  done
  return 1
}

shown() { xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1"; }

wait_hidden() {
  local i
  for ((i = 0; i < $1; i++)); do
    shown "$2" || return 0
    sleep 0.1
  done
  return 1
}

window=
client_top=0
find_client_area() {
  window=$1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  client_top=$((HEIGHT - 2 - 370))
}

click_at() {
  xdotool mousemove --window "$window" $((2 + $1)) $((client_top + $2)) click 1
  sleep 0.3
}

keys() {
  xdotool key --delay 50 "$@"
  sleep 0.3
}

others() { xdotool search --onlyvisible --name . 2>/dev/null | grep -vx -e "$window" -e "${preview:-none}" | tr '\n' ' '; }
