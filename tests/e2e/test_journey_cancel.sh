#!/bin/bash
# Cancel and protect, with real input, notepad having the keyboard throughout
# (no dock ever takes it, and under Wine a key reaches the program only while
# one of Wine's windows has the X focus): Esc while the button is held cancels
# a slot drag off the docks, a sub-dock slot's drag and a dock move: nothing
# moves and the file stays byte for byte. Then "Remove by Drag" is switched off in Main
# Options: a slot let go off the docks comes back, a swap still works.
source "$(dirname "$0")/lib.sh"

write_ini "[Global 1]" "RootDockLeft=200" "RootDockTop=200" "MaxDockSize=5" \
    "[Slot 1.1]" "AppName=c:\\windows\\notepad.exe" "IconFile=c:\\windows\\notepad.exe" \
    "[Slot 1.2]" "SlotType=SubDock" "Title=Tools" "[Dock Options 1.2]" "SlotCount=2" \
    "[Slot 1.2.1]" "AppName=c:\\windows\\regedit.exe"
keep_file
DOCK_LEFT=200
DOCK_TOP=200
NOTEPAD='Untitled - Notepad'
end_journey() {
    wine "$WINCTL" close "$NOTEPAD" >/dev/null 2>&1
    rm -f "$INI.before" "$BUILD"/journey-cancel-*.png
    finish
}
foreground() { wine "$WINCTL" foreground | tr -d '\r'; }

start_journey_dock || { fail "the root dock did not appear"; end_journey; }
wine notepad >/dev/null 2>&1 &
NOTEPAD_X=$(wait_window "^$NOTEPAD\$" 15) || { fail "notepad did not start"; end_journey; }
# Below the drags' ends and the drag image's place.
xdotool windowmove "$NOTEPAD_X" 500 620
click_window "$NOTEPAD_X"
wait_for '[ "$(foreground)" = "$NOTEPAD" ]' 10 || fail "notepad is not in front: '$(foreground)'"
snap "$BUILD/journey-cancel.png"
crop "$BUILD/journey-cancel.png" "$DOCK_LEFT" "$DOCK_TOP" $((5 * 38 + 2)) 40 "$BUILD/journey-cancel-dock.png"

# Slot #1 off the dock, Esc on the way.
drag_escaped "$(slot_x 1)" "$(slot_y)" 600 550
file_unchanged && pass "Esc during a drag off the dock writes nothing" || fail "the file changed after Esc"
snap "$BUILD/journey-cancel.png"
crop "$BUILD/journey-cancel.png" "$DOCK_LEFT" "$DOCK_TOP" $((5 * 38 + 2)) 40 "$BUILD/journey-cancel-after.png"
same_picture "$BUILD/journey-cancel-dock.png" "$BUILD/journey-cancel-after.png" &&
    pass "and the slot shows where it was" || fail "the dock does not look as before the drag"
pixel "$BUILD/journey-cancel.png" 615 535 | grep -qx "0,0,0" && pass "no drag image is left behind" ||
    fail "something is left where the drag was let go"

# The title slot: Esc during a dock move leaves the dock where it is.
drag_escaped "$(slot_x 0)" "$(slot_y)" 500 450
[ "$(geometry "$ROOT")" = "200,200 192x40" ] && pass "Esc during a dock move leaves the dock in place" ||
    fail "the dock moved to $(geometry "$ROOT")"
file_unchanged || fail "the cancelled move changed the file"

# The sub-dock open, then a drag of the sub-dock's slot and Esc.
click_at "$(slot_x 2)" "$(slot_y)"
wait_for 'shown 1.2' 5 || fail "the sub-dock did not open"
sleep 0.5
sub_x=$(slot_x 2)
sub_y=$((DOCK_TOP + 38 + 1 + 19))
drag_escaped "$sub_x" "$sub_y" 150 600
[ "$(foreground)" = "$NOTEPAD" ] && pass "notepad kept the keyboard during the drag" ||
    fail "the foreground went to '$(foreground)'"
file_unchanged && pass "Esc with the keyboard elsewhere cancels the sub-dock slot's drag" ||
    fail "the file changed after Esc with notepad in front"
wine "$WINCTL" close "$NOTEPAD" >/dev/null 2>&1
wait_gone "^$NOTEPAD\$" 5

# "Remove by Drag" off in Main Options (a right click on the title slot).
click_at "$(slot_x 0)" "$(slot_y)" 3
wait_window '^Tarnwick Main Options$' 10 >/dev/null || { fail "Main Options did not open"; end_journey; }
click_control "Tarnwick Main Options" IDC_MAIN_REMOVEBYDRAG
press_closing "Tarnwick Main Options" IDC_OK || fail "Main Options did not close"
wait_for '[ "$(key "Global 1" RemoveByDrag)" = No ]' 5 && pass "the check box writes RemoveByDrag=No" ||
    fail "RemoveByDrag is '$(key "Global 1" RemoveByDrag)'"
keep_file
drag "$(slot_x 1)" "$(slot_y)" 600 550
file_unchanged && [ -n "$(section "Slot 1.1")" ] && pass "a slot let go off the dock comes back" ||
    fail "the slot dropped off the dock went"
drag "$(slot_x 1)" "$(slot_y)" "$(slot_x 4)" "$(slot_y)"
wait_for '[ -z "$(section "Slot 1.1")" ] && [ -n "$(section "Slot 1.4")" ]' 5 && pass "a swap still moves a slot" ||
    fail "the drag onto slot #4 did not move the slot"
end_journey
