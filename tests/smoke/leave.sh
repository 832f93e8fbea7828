#!/usr/bin/env bash
# Smoke test of the question before the editor leaves a menu, on the real
# editor under a virtual X server, driven by xdotool as a user would:
#  - on menu 29, item 1's X-Position set to 301 and applied, Parent Menu
#    typed as "abc", another menu clicked, "Save changes?" answered Y: the
#    save fails with its message, and the editor stays on menu 29 with both
#    edits, so that a good Parent Menu and Save Menu (Alt+S) write them;
#  - X-Position typed (not applied) and another menu clicked: "Save
#    changes?" comes up, and Y applies and saves the field.
#
#   leave.sh QUILLMARK QUILLMARK-DEMO
#
# Exit status 77 means skipped: Xvfb, xdotool or the program is missing.
set -uo pipefail

editor=${1:-}
demo_tool=${2:-}
# shellcheck source=smoke-common.sh
source "$(dirname "$0")/smoke-common.sh"

smoke_begin quillmark-leave
[[ -x $editor ]] || skip "the editor program '$editor' has not been built."
[[ -x $demo_tool ]] || fail "quillmark-demo not found."

# Bytes of record MENU of the demo executable, at AT: one unsigned, or a 16-bit little-endian number.
readonly table_offset=2975600
record_byte() { od -An -t u1 -j $((table_offset + $1 * 226 + $2)) -N 1 "$exe" | tr -d ' '; }
record_word() { od -An -t u2 -j $((table_offset + $1 * 226 + $2)) -N 2 "$exe" | tr -d ' '; }

start_editor_with_demo "$table_offset"
open_demo

# A failed save from "Save changes?" keeps the menu and everything typed.
click_at 132 112          # lbItems, first row: item 1
click_at 236 314          # Edit3 (X-Position)
keys ctrl+a 3 0 1
click_at 296 342          # Apply
click_at 334 34           # edt1 (Parent Menu)
keys ctrl+a a b c
click_at 40 24            # lbMenu, the first row shown
question=$(wait_window '^Save changes\?$' 50) || { shot; fail "no save question after edits of menu 29."; }
keys y
message=$(wait_window '^Quillmark$' 50) || { shot; fail "no message after a save that cannot succeed."; }
shot
keys Return
wait_hidden 50 "$message" || { shot; fail "Enter did not close the message."; }
xdotool windowfocus --sync "$window" 2>/dev/null
[[ -z $(others) ]] || { shot; fail "a window is still open: $(others)"; }
click_at 334 34           # edt1: now a good value
keys ctrl+a 5
keys alt+s
[[ -z $(others) ]] || { shot; fail "Save Menu brought up a message."; }
[[ $(record_byte 29 8) == 5 ]] || fail "menu 29's Parent Menu is $(record_byte 29 8), not 5: the editor left menu 29."
[[ $(record_word 29 22) == 301 ]] ||
  fail "menu 29's item 1 has X $(record_word 29 22), not 301: the applied edit was lost after the failed save."
echo "A failed save from the question kept menu 29 with its edits; Save Menu then wrote them."

# Item fields typed but not applied: the question comes, and Yes applies them.
click_at 132 112          # lbItems, first row
click_at 236 314          # Edit3 (X-Position)
keys ctrl+a 4 4 4
click_at 40 24            # lbMenu, the first row shown
question=$(wait_window '^Save changes\?$' 50) || { shot; fail "no save question with X-Position typed and not applied."; }
keys y
wait_hidden 50 "$question" || { shot; fail "Y did not answer the save question."; }
sleep 0.5
[[ -z $(others) ]] || { shot; fail "a message came up after the save: $(others)"; }
[[ $(record_word 29 22) == 444 ]] || fail "menu 29's item 1 has X $(record_word 29 22), not 444: Yes did not apply and save."
echo "X-Position not applied was asked about, and Yes applied and saved it."

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key ctrl+x
await_editor_end 100 "Ctrl+X" "$work/editor.log"
echo "PASSED"
exit 0
