#!/bin/bash
# One dialog at a time, with real input: with Application Options open from
# a slot of an open sub-dock, a right click on a slot of the root dock or of
# the sub-dock, and the Menu key on the root dock, open no second dialog; the
# first dialog's OK then writes its slot. Two options dialogs open at once
# used to crash the program at the first one's OK.
source "$(dirname "$0")/lib.sh"

write_ini "[Global 1]" "RootDockLeft=100" "RootDockTop=100" "MaxDockSize=4" \
    "[Slot 1.1]" "AppName=c:\\windows\\notepad.exe" "Title=Pad" \
    "[Slot 1.2]" "SlotType=SubDock" "Title=Tools" "[Dock Options 1.2]" "SlotCount=2" \
    "[Slot 1.2.1]" "AppName=c:\\windows\\regedit.exe" "Title=Reg"
DOCK_LEFT=100
DOCK_TOP=100
APP='Application Options'
end_journey() {
    rm -f "$INI.before"
    finish
}
# How many windows titled $1 are on the screen.
dialogs() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
foreground() { wine "$WINCTL" foreground | tr -d '\r'; }

start_journey_dock || { fail "the root dock did not appear"; end_journey; }
click_at "$(slot_x 2)" "$(slot_y)"
wait_for 'shown 1.2' 5 || { fail "the sub-dock did not open"; end_journey; }
sub_x=$(slot_x 2)
sub_y=$((DOCK_TOP + 38 + 1 + 19))

# Application Options of the sub-dock's first slot, moved off the docks.
click_at "$sub_x" "$sub_y" 3
dlg=$(wait_window "^$APP\$" 10) || { fail "a right click on the sub-dock's slot opened nothing"; end_journey; }
xdotool windowmove "$dlg" 450 350
sleep 0.5
type_into "$APP" IDC_APPOPT_TITLE "Kept"
keep_file

# By mouse: the root dock's slot and the sub-dock's other slot.
click_at "$(slot_x 1)" "$(slot_y)" 3
click_at "$sub_x" $((sub_y + 38)) 3
sleep 0.5
[ "$(dialogs "$APP")" = 1 ] && pass "a right click while a dialog is open opens no second one" ||
    fail "$(dialogs "$APP") Application Options are open"
[ "$(dialogs 'Sub-Dock Options')" = 0 ] || fail "Sub-Dock Options opened beside the open dialog"
[ "$(foreground)" = "$APP" ] && pass "the open dialog comes forward" || fail "the foreground is with '$(foreground)'"

# By keyboard: the root dock given the keyboard by a click, then Right and the Menu key.
click_at "$(slot_x 1)" "$(slot_y)"
xdotool key Right sleep 0.4 Menu sleep 0.4 shift+F10
sleep 0.7
[ "$(dialogs "$APP")" = 1 ] && [ "$(dialogs 'Tarnwick Main Options')" = 0 ] &&
    pass "the Menu key while a dialog is open opens no second one" || fail "a key opened a second dialog"

# The first dialog's OK works, and writes its own slot.
press_closing "$APP" IDC_OK || fail "OK did not close Application Options"
kill -0 "$DOCK_PID" 2>/dev/null && pass "the program runs on after OK" || fail "the program ended at OK"
wait_for 'section "Slot 1.2.1" | grep -qx "Title=Kept"' 5 && pass "OK writes the slot the dialog opened for" ||
    fail "slot 1.2.1 is not as typed: $(section "Slot 1.2.1" | tr '\n' ' ')"
section "Slot 1.1" | grep -qx "Title=Pad" || fail "the root dock's slot changed"

# With the dialog gone, a right click opens one again.
click_at "$(slot_x 1)" "$(slot_y)" 3
wait_window "^$APP\$" 10 >/dev/null && pass "once it has gone, a right click opens a dialog again" ||
    fail "no dialog opens after the first one closed"
press_closing "$APP" IDC_CANCEL
end_journey
