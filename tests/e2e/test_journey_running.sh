#!/bin/bash
# Journey: running programs on their slots. Notepad started before the dock
# is marked once the dock is up; its end takes the mark away. Started from
# its slot it is marked again; with BringToFront a double click brings the
# running notepad forward, restored from minimised, and starts no second one;
# with Shift held a second one starts. None of it changes the file.
source "$(dirname "$0")/lib.sh"

NOTEPAD_EXE='C:\windows\system32\notepad.exe'
write_ini "[Global 1]" "RootDockLeft=600" "RootDockTop=728" "MaxDockSize=4" "BringToFront=Yes" \
    "[Slot 1.1]" "AppName=$NOTEPAD_EXE" "RunTimeDir=C:\\windows" "IconFile=$NOTEPAD_EXE"
keep_file
DOCK_LEFT=600
DOCK_TOP=728
NOTEPAD='^Untitled - Notepad$'
SHOT="$BUILD/journey-running-$$.png"
end_journey() {
    while wine "$WINCTL" close "Untitled - Notepad" >/dev/null 2>&1; do sleep 0.3; done
    rm -f "$SHOT" "$INI.before"
    finish
}

# The dock sits at the bottom of the screen: the mark is a blue bar along the
# top edge of the slot, a pixel in from it.
MARK_X=$(slot_x 1)
MARK_Y=$((DOCK_TOP + 1 + 2))
marked() {
    snap "$SHOT"
    [ "$(pixel "$SHOT" "$MARK_X" "$MARK_Y")" = "0,0,255" ]
}
notepads() { xdotool search --onlyvisible --name "$NOTEPAD" 2>/dev/null | wc -l; }
notepad_handle() { wine "$WINCTL" handle "Untitled - Notepad" | tr -d '\r'; }

wine notepad >/dev/null 2>&1 &
wait_window "$NOTEPAD" 15 >/dev/null || { fail "notepad did not start"; end_journey; }
start_journey_dock || { fail "the root dock did not appear"; end_journey; }
wait_for marked 5 && pass "notepad started before the dock is marked once the dock is up" ||
    fail "no mark for the notepad running before the dock: $(pixel "$SHOT" "$MARK_X" "$MARK_Y")"

wine "$WINCTL" close "Untitled - Notepad"
wait_gone "$NOTEPAD" || fail "notepad did not close"
wait_for '! marked' 3 && pass "its end takes the mark away" || fail "the mark stayed after notepad ended"

double_click_at "$(slot_x 1)" "$(slot_y)"
if wait_window "$NOTEPAD" 15 >/dev/null; then
    wait_for marked 5 && pass "notepad started from its slot is marked" || fail "no mark for the started notepad"
else
    fail "a double click did not start notepad"
fi

# Minimised, then brought forward by a double click on its slot.
WND=$(notepad_handle)
wine "$WINCTL" minimise "$WND"
wait_for '[ "$(wine "$WINCTL" window "$WND" | cut -d" " -f5)" = 1 ]' 5 || fail "notepad did not minimise"
double_click_at "$(slot_x 1)" "$(slot_y)"
if wait_for '[ "$(wine "$WINCTL" window "$WND" | cut -d" " -f5)" = 0 ]' 5; then
    read -r x y w h _ <<<"$(wine "$WINCTL" window "$WND" | tr -d '\r')"
    [ "$(wine "$WINCTL" at $((x + w / 2)) $((y + h / 2)) | tr -d '\r')" = "$WND" ] &&
        pass "BringToFront restores the running notepad and brings it forward" ||
        fail "notepad is restored but not in front: $(wine "$WINCTL" at $((x + w / 2)) $((y + h / 2)))"
else
    fail "a double click did not restore the running notepad: $(wine "$WINCTL" window "$WND")"
fi
sleep 1
[ "$(notepads)" = 1 ] && pass "and starts no second one" || fail "$(notepads) notepads run"

xdotool keydown shift
double_click_at "$(slot_x 1)" "$(slot_y)"
xdotool keyup shift
wait_for '[ "$(notepads)" -ge 2 ]' 15 && pass "with Shift held a second notepad starts" ||
    fail "Shift and a double click started no second notepad ($(notepads))"

while wine "$WINCTL" close "Untitled - Notepad" >/dev/null 2>&1; do sleep 0.3; done
wait_gone "$NOTEPAD" || fail "the notepads did not close"
wait_for '! marked' 3 && pass "once both have ended the mark goes" || fail "the mark stayed"
file_unchanged && pass "none of it changes the file" || fail "the file changed"
end_journey
