#!/usr/bin/env bash
# Smoke test of the real editor on a virtual X server of its own, driven by
# xdotool as a user would drive it. It starts the built program with its own
# settings file and the demo files, opens the demo executable through
# File > Open, and then, with menu 29 on screen:
#  - clicks the second item, clicks the blank part of the item list, types an
#    X-Position and presses Apply: the item keeps its selection, so Apply
#    takes the value; Alt+S saves;
#  - presses Enter on the focused Down button: the first item moves down;
#  - types into Parent Menu and clicks another menu: the save question comes
#    up; Escape leaves it open, N answers No;
#  - shows menu 32 at the end of the scrolled menu list, types into Parent
#    Menu, clicks the gap below the last entry and saves with Alt+S: the menu
#    list kept its selection, so menu 32 is written;
# exports the table with File > Save as Text and checks it against
# quillmark-export and against the edits above; changes Parent Menu, saves,
# undoes with Ctrl+Z and saves again: the executable is as before; changes
# it again and presses Ctrl+X: the question whether to save comes up, and
# Escape (Cancel) keeps the program and the edit, which Save Menu then
# writes (and Ctrl+Z, Save Menu take back); opens the list of
# Associated Function and ends the program with Ctrl+X while the list is
# open, and checks that the settings file was written. Before that, it
# applies a menu patch that takes the edits back (made by quillmark-patch
# from the edited file to its backup) with File > Apply Patch: Enter in the
# patch window answers No and writes nothing; Alt+Y writes it, and the
# executable is then its backup again, byte for byte. Then it opens the menu
# preview, opens the popup menu of the first item of menu 32 there with the
# context menu key and chooses "Place Below the Item Before" with its access
# key; Apply and Save Menu store X 0, Y 0.
#
#   smoke.sh QUILLMARK QUILLMARK-DEMO QUILLMARK-EXPORT QUILLMARK-PATCH
#
# Exit status 77 means skipped: Xvfb, xdotool or the program is missing.
# Every process the test starts is ended when it ends, whatever the outcome.
set -uo pipefail

editor=${1:-}
demo_tool=${2:-}
export_tool=${3:-}
patch_tool=${4:-}
# shellcheck source=smoke-common.sh
source "$(dirname "$0")/smoke-common.sh"

smoke_begin quillmark-smoke
[[ -x $editor ]] || skip "the editor program '$editor' has not been built."
[[ -x $demo_tool && -x $export_tool && -x $patch_tool ]] \
  || fail "quillmark-demo, quillmark-export or quillmark-patch not found."

# The offset is written in hexadecimal; the program writes it back in
# decimal, which shows that it wrote the file.
export="$work/menu.txt"
# The menu preview, once it is open, is no dialog or message for others().
preview=none

# The lines of menu $1 in the export: the title, Parent Menu and Unknown, the items.
menu_lines() { tr -d '\r' <"$export" | awk -v n="$1" '$0 ~ "^\\[Menu " n "\\]" {on = 1; next} /^\[Menu / {on = 0} on && NF'; }

start_editor_with_demo '$2D6770'
open_demo

# Menu 29: the second item, a click below the last item, X-Position 613, Apply, Save Menu.
click_at 132 112          # lbItems, first row
keys Down                 # the second item, "Load Game"
click_at 132 320          # lbItems, blank part
click_at 236 314          # Edit3 (X-Position)
keys ctrl+a 6 1 3
click_at 296 342          # Apply
keys alt+s
[[ -z $(others) ]] || { shot; fail "a message came up after Apply and Save Menu."; }

# Enter on the focused Down button: the first item moves down.
click_at 132 112          # lbItems, first row
keys Tab Tab Return       # Up, Down; Enter
keys alt+s

# The save question: Escape leaves it open, N answers No.
click_at 334 34           # edt1 (Parent Menu)
keys ctrl+a 9
click_at 40 24            # lbMenu, the first row shown
question=$(wait_window '^Save changes\?$' 50) || { shot; fail "no save question after an edit in Parent Menu."; }
keys Escape
sleep 0.5
shown "$question" || { shot; fail "Escape closed the save question; only Yes or No may answer it."; }
keys n
wait_hidden 50 "$question" || { shot; fail "N did not answer the save question."; }
xdotool windowfocus --sync "$window" 2>/dev/null

# Menu 32 at the end of the menu list; a click in the gap below it keeps it selected.
keys End                  # lbMenu has the focus: menu 32
keys Tab Tab Tab Tab      # Reset Menu, Save Menu, cbMenu, edt1
keys ctrl+a 7
click_at 40 297           # lbMenu, below "32. ..."
[[ -z $(others) ]] || { shot; fail "a click below the last menu brought up a window."; }
keys alt+s
[[ -z $(others) ]] || { shot; fail "a message came up after Save Menu on menu 32."; }

# File > Save as Text.
xdotool windowfocus --sync "$window" 2>/dev/null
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

mapfile -t m29 < <(menu_lines 29)
[[ ${m29[1]} =~ ^\ *-1\;\ 0$ ]] || fail "menu 29 was saved although the question was answered No: ${m29[1]}"
if [[ ${m29[3]} == *"; 613; "*"Load Game" ]]; then
  [[ ${m29[2]} == *"New Game" ]] || fail "menu 29 lost an item: ${m29[*]}"
  fail "Enter on the focused Down button did not move the first item down: ${m29[*]}"
fi
[[ ${m29[2]} == *"; 613; "*"Load Game" ]] \
  || fail "Apply after a click below the last item did not reach the file: ${m29[*]}"
[[ ${m29[3]} == *"New Game" ]] || fail "menu 29 items are out of order: ${m29[*]}"
echo "Apply after a click on the blank part of the item list, and Enter on Down, were saved."
mapfile -t m32 < <(menu_lines 32)
[[ ${m32[1]} =~ ^\ *7\;\ 0$ ]] || fail "Save Menu after a click below the last menu did not write menu 32: ${m32[1]}"
echo "Save Menu after a click in the gap of the menu list wrote menu 32."

# Undo after a save: a second save puts the executable back as it was.
cp "$exe" "$work/before-undo.exe"
xdotool windowfocus --sync "$window" 2>/dev/null
click_at 334 34           # edt1 (Parent Menu)
keys ctrl+a 5
keys alt+s
cmp -s "$exe" "$work/before-undo.exe" && { shot; fail "Save Menu did not write the new Parent Menu."; }
click_at 132 112          # lbItems: the focus leaves the field and its own undo
keys ctrl+z alt+s
cmp -s "$exe" "$work/before-undo.exe" || { shot; fail "Ctrl+Z and Save Menu did not put the executable back."; }
echo "Ctrl+Z after Save Menu and a second Save Menu put the executable back."

# Ctrl+X with an unsaved edit asks; Escape (Cancel) keeps the program and the edit.
click_at 334 34           # edt1
keys ctrl+a 6
xdotool key ctrl+x
question=$(wait_window '^Quillmark$' 50) || { shot; fail "Ctrl+X with an unsaved edit asked nothing."; }
shot
keys Escape
wait_hidden 50 "$question" || { shot; fail "Escape did not answer the question whether to save."; }
kill -0 "$pid" 2>/dev/null || fail "Cancel in the question whether to save ended the program."
xdotool windowfocus --sync "$window" 2>/dev/null
keys alt+s
cmp -s "$exe" "$work/before-undo.exe" && { shot; fail "the edit was gone after Cancel."; }
click_at 132 112          # lbItems
keys ctrl+z alt+s
cmp -s "$exe" "$work/before-undo.exe" || { shot; fail "Ctrl+Z and Save Menu did not put the executable back."; }
echo "Ctrl+X with an unsaved edit asked; Cancel kept the program and the edit."

# File > Apply Patch: a patch from the edited file back to its backup.
undo_patch="$work/undo.qmpatch"
"$patch_tool" create "$exe" "$exe.bak" "$undo_patch" >/dev/null || fail "quillmark-patch could not make the patch."
cp "$exe" "$work/edited.exe"
apply_patch() { # $1: the keys that answer the patch window
  xdotool windowfocus --sync "$window" 2>/dev/null
  keys alt+f a
  wait_focus_change 50 "$window" || { shot; fail "File > Apply Patch showed no open dialog."; }
  dialog=$(xdotool getwindowfocus)
  answer_dialog "$undo_patch"
  wait_hidden 100 "$dialog" || { shot; fail "the patch's open dialog did not close."; }
  local check
  check=$(wait_window '^Apply Patch$' 50) || { shot; fail "the patch window did not come up."; }
  sleep 0.3
  keys "$1"
  wait_hidden 50 "$check" || { shot; fail "$1 did not answer the patch window."; }
  sleep 0.5
}
apply_patch Return
cmp -s "$exe" "$work/edited.exe" || fail "Enter in the patch window wrote the patch; No is its default."
[[ -z $(others) ]] || { shot; fail "a message came up after the patch was declined."; }
apply_patch alt+y
for ((i = 0; i < 50; i++)); do cmp -s "$exe" "$exe.bak" && break; sleep 0.1; done
cmp -s "$exe" "$exe.bak" || { shot; fail "Apply Patch did not put the backup's menus back."; }
[[ -z $(others) ]] || { shot; fail "a message came up after the patch was applied."; }
echo "Apply Patch asked with No as the default, and Yes took the edits back."

# The menu preview of menu 32, still on screen with its first item
# selected: the context menu key there opens the item's popup menu, and its
# access key P chooses "Place Below the Item Before".
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key ctrl+p
preview=$(wait_window '^Menu Preview$' 50) || { shot; fail "Ctrl+P showed no menu preview."; }
sleep 0.8
xdotool windowfocus --sync "$preview" 2>/dev/null
keys Menu
sleep 0.3
itemmenu=$(xdotool search --onlyvisible --class . 2>/dev/null | grep -vx -e "$window" -e "$preview" | head -n 1)
[[ -n $itemmenu ]] || { shot; fail "a right click on an item in the preview opened no popup menu."; }
shot
keys p
wait_hidden 50 "$itemmenu" || { shot; fail "the popup menu of the preview stayed open after P."; }
xdotool windowfocus --sync "$window" 2>/dev/null
keys alt+p alt+s
first32=$("$export_tool" --gxt "$gxt" "$exe" | tr -d '\r' | awk '/^\[Menu 32\]/ {on = 1; next} /^\[Menu / {on = 0} on && NF' | sed -n 3p)
[[ $first32 =~ ^\ *\[41\]\;\ +0\;\ +0\;\ +0\;\ +0\;\ 3\  ]] \
  || { shot; fail "Place Below the Item Before, Apply and Save Menu did not store X 0, Y 0: $first32"; }
echo "Place Below the Item Before in the preview's popup menu stored X 0, Y 0."

# File > Exit with the list of Associated Function open.
xdotool windowfocus --sync "$window" 2>/dev/null
click_at 296 226          # cbFName: its list opens
popup=$(xdotool search --onlyvisible --class . 2>/dev/null | grep -vx -e "$window" -e "$preview" | head -n 1)
[[ -n $popup ]] || { shot; fail "a click on Associated Function did not open its list."; }
shot
xdotool key ctrl+x
await_editor_end 100 "Ctrl+X while the list of Associated Function was open" "$work/editor.log"

settings=$(tr -d '\r' <"$work/bin/Quillmark.ini")
grep -qx 'offset=2975600' <<<"$settings" || fail "Quillmark.ini was not written: $settings"
grep -qx "gxtfile=$gxt" <<<"$settings" || fail "Quillmark.ini lost the GXT path: $settings"
echo "Quillmark.ini was written."

# The same text from the command line, from the copy of the file as it was
# exported (the patch has taken the edits back since); the first line names
# the file.
"$export_tool" --gxt "$gxt" "$work/edited.exe" "$work/cli.txt" || fail "quillmark-export failed."
cmp <(tail -n +2 "$export") <(tail -n +2 "$work/cli.txt") || fail "the window's export differs from quillmark-export's."
echo "The window's export equals quillmark-export's."
echo "PASSED"
exit 0
