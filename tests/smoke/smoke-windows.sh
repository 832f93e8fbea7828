#!/usr/bin/env bash
# Smoke test of the Windows package under Wine: the programs of an unpacked
# quillmark-VERSION-windows-x64.zip, run from that folder alone (no other
# folder on the DLL path, so that a DLL the zip lacks fails the test), the
# editor with its windows platform on a virtual X server of its own, driven
# by xdotool as a user would. quillmark-demo.exe writes the demo files; the
# editor opens them through File > Open and Wine's file dialog, gives the
# second item of menu 29 the X-Position 613, and Apply, Save Menu and Exit
# (Ctrl+X) follow. Then the executable must differ from its backup in the
# two bytes of that field alone, and the settings file beside the program
# must have been written. Last, quillmark-preview.exe draws menu 29 and
# quillmark-check.exe checks the table, from the same folder.
#
#   smoke-windows.sh FOLDER [PICTURE.png]    FOLDER: the unpacked zip; PICTURE: where to keep
#                                           a picture of the window after Save Menu
#
# The programs run in a Wine prefix of the test's own, made once the virtual
# X server is up: Wine's desktop process, started with the prefix, draws the
# windows on the display it found then.
#
# Exit status 77 means skipped: Xvfb, xdotool or Wine is missing. Every
# process the test starts is ended when it ends, whatever the outcome.
set -uo pipefail

folder=${1:-}
picture=${2:-}
# shellcheck source=smoke-common.sh
source "$(dirname "$0")/smoke-common.sh"

smoke_begin quillmark-smoke-windows
command -v wine >/dev/null || skip "Wine is not installed (scripts/setup.sh installs it)."
[[ -f $folder/quillmark.exe ]] || fail "no quillmark.exe in '$folder'."
folder=$(cd "$folder" && pwd)
export WINEPREFIX="$work/wine" WINEARCH=win64 WINEDEBUG=-all
# Wine's programs, the desktop process among them, end with the test.
smoke_stop_more() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}

# Wine shows the host's root folder as drive Z:.
windows_path() {
  local path="Z:$1"
  echo "${path//\//\\}"
}
unset WINEPATH
export WINEDLLOVERRIDES="mscoree,mshtml=" # no offer to install Mono or Gecko
# Qt offscreen reads its fonts from one folder (on Windows the system's,
# which Wine leaves empty); Wine hands the program WINEQT_* as QT_*.
export WINEQT_QPA_FONTDIR
WINEQT_QPA_FONTDIR=$(windows_path /usr/share/fonts/truetype/liberation2)

# The visible windows other than the main window; Wine's file dialog has no
# name on the X server, so they are found by their class.
other_windows() { xdotool search --onlyvisible --class . 2>/dev/null | grep -vx "$window" | tr '\n' ' '; }

start_virtual_display "$work" || fail "the virtual X server did not start."
echo "Virtual X server on display $DISPLAY."
wineboot --init >/dev/null 2>&1 || fail "wineboot could not make a Wine prefix."
wineserver -w # the prefix is complete once its server has ended
wine "$folder/quillmark-demo.exe" "$(windows_path "$work/demo")" >"$work/demo.log" 2>&1 ||
  fail "quillmark-demo.exe could not write the demo files: $(tr '\n' ' ' <"$work/demo.log")"
exe="$work/demo/gta-vc.exe"
cp "$exe" "$work/original.exe"
# The offset in hexadecimal; the program writes it back in decimal.
printf '[SETTINGS]\r\ngxtfile=%s\r\noffset=$2D6770\r\n' "$(windows_path "$work/demo/demo.gxt")" >"$folder/Quillmark.ini"

start_detached pid wine "$folder/quillmark.exe"

await_editor 600

# File > Open in Wine's file dialog: its name field holds the preset name,
# which the typed path replaces.
xdotool key ctrl+o
for ((i = 0; i < 200; i++)); do
  dialog=$(other_windows)
  [[ -n $dialog ]] && break
  sleep 0.1
done
dialog=${dialog%% *}
[[ -n $dialog ]] || { shot; fail "Ctrl+O showed no open dialog."; }
sleep 1
xdotool windowfocus --sync "$dialog" 2>/dev/null
keys End shift+Home
xdotool type --delay 5 "$(windows_path "$exe")"
sleep 0.3
xdotool key Return
for ((i = 0; i < 200; i++)); do
  [[ -z $(other_windows) ]] && break
  sleep 0.1
done
sleep 1
[[ -z $(other_windows) ]] || { shot; fail "the open dialog did not close, or a message came up after the open."; }
xdotool windowfocus --sync "$window" 2>/dev/null

# Menu 29: its second item, X-Position 613, Apply, Save Menu.
click_at 132 112 # lbItems, first row
keys Down        # the second item
click_at 236 314 # Edit3 (X-Position)
keys ctrl+a 6 1 3
keys alt+p       # Apply
keys alt+s       # Save Menu
sleep 0.5
shot
[[ -z $picture ]] || import -window "$window" "$picture" || fail "no picture of the window."
[[ -z $(other_windows) ]] || fail "a window came up after Apply and Save Menu: $(other_windows)."

# Exit: nothing is unsaved, so the program ends without a question.
xdotool key ctrl+x
await_editor_end 200 Ctrl+X

# The bytes: the backup is the demo as written, and the executable differs
# from it in the X-Position of menu 29's item 1 alone (2 bytes, little-endian).
cmp -s "$exe.bak" "$work/original.exe" || fail "the backup gta-vc.exe.bak is not the executable as it was."
at=$((2975600 + 29 * 226 + 10 + 1 * 18 + 12))
cp "$work/original.exe" "$work/expected.exe"
printf '\x65\x02' | dd of="$work/expected.exe" bs=1 seek="$at" conv=notrunc status=none
cmp "$exe" "$work/expected.exe" || fail "the executable is not the demo with X-Position 613 in item 1 of menu 29."
echo "Save Menu wrote 613 into the two bytes at $at, and nothing else."

settings=$(tr -d '\r' <"$folder/Quillmark.ini")
grep -qx 'offset=2975600' <<<"$settings" || fail "Quillmark.ini was not written: $settings"
grep -qxF "gxtfile=$(windows_path "$work/demo/demo.gxt")" <<<"$settings" || fail "Quillmark.ini lost the GXT path: $settings"
echo "Quillmark.ini was written beside the program."

# The tools that draw with Qt, from the same folder.
wine "$folder/quillmark-preview.exe" --gxt "$(windows_path "$work/demo/demo.gxt")" "$(windows_path "$exe")" 29 \
  "$(windows_path "$work/menu29.png")" >"$work/preview.log" 2>&1 ||
  fail "quillmark-preview.exe failed: $(tr '\n' ' ' <"$work/preview.log")"
[[ $(head -c 8 "$work/menu29.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
  fail "quillmark-preview.exe wrote no PNG picture."
wine "$folder/quillmark-check.exe" "$(windows_path "$exe")" "$(windows_path "$work/demo/demo.gxt")" \
  "$(windows_path "$work/demo/demo-de.gxt")" >"$work/check.log" 2>&1
code=$?
((code == 3)) && grep -q 'demo-de.gxt' "$work/check.log" ||
  fail "quillmark-check.exe did not find the German texts that leave the screen (exit $code): $(tr '\n' ' ' <"$work/check.log")"
echo "quillmark-preview.exe drew menu 29, quillmark-check.exe found the long German texts."
echo "PASSED"
exit 0
