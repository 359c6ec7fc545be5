#!/bin/bash
# Real mouse input through X: a right click on the title slot opens the Main
# Options dialog; "Vertical" turns the dock at once and the upper arrow of
# "Slots in Dock" adds a slot; OK writes both into the file, and the dock
# stays as the dialog left it.
source "$(dirname "$0")/lib.sh"
DIALOG="Tarnwick Main Options"

printf '%s\r\n' "[Global 1]" "Position=Horizontal" "RootDockLeft=200" "RootDockTop=200" "MaxDockSize=6" \
    "[Dock Options 1]" "SlotCount=4" >"$INI"

start_dock
root=$(wait_window "$ROOT_TITLE" 20) || { fail "the root dock did not appear"; finish; }
wait_geometry "$root" "200,200 154x40" && pass "four slots across: 154 x 40" ||
    fail "the root dock starts at $(geometry "$root")"
sleep 0.5

# The title slot is the first: its centre is one border pixel and half a slot in.
xdotool mousemove "$(slot_x 0)" "$(slot_y)" sleep 0.2 click 3
if wait_window "^$DIALOG\$" 10 >/dev/null; then
    pass "a right click on the title slot opens the Main Options"
    sleep 0.5
    at=$(control_centre "$DIALOG" IDC_MAIN_VERTICAL) && xdotool mousemove $at sleep 0.2 click 1
    wait_geometry "$root" "200,200 40x154" && pass "Vertical turns the dock at once" ||
        fail "after Vertical the dock is $(geometry "$root")"
    # The upper arrow is the top half of the slot count's scroll bar.
    if at=$(control_centre "$DIALOG" IDC_MAIN_COUNT_ARROWS); then
        read -r ax ay <<<"$at"
        sleep 0.7
        xdotool mousemove "$ax" $((ay - 5)) sleep 0.2 click 1
        wait_geometry "$root" "200,200 40x192" && pass "the upper arrow adds a slot" ||
            fail "after the upper arrow the dock is $(geometry "$root")"
    else
        fail "no slot count arrows"
    fi
    sleep 0.7
    at=$(control_centre "$DIALOG" IDC_OK) && xdotool mousemove $at sleep 0.2 click 1
    wait_gone "^$DIALOG\$" || fail "OK did not close the dialog"
    grep -q "^Position=Vertical" "$INI" && pass "the file says Position=Vertical" ||
        fail "the file does not say Position=Vertical"
    sed -n '/^\[Dock Options 1\]/,/^\[/p' "$INI" | grep -q "^SlotCount=5" && pass "the file holds five slots" ||
        fail "the file does not hold the new slot count"
    [ "$(geometry "$root")" = "200,200 40x192" ] && pass "the dock stays vertical with five slots" ||
        fail "after OK the dock is $(geometry "$root")"
else
    fail "the Main Options dialog did not open"
fi
kill -0 "$DOCK_PID" 2>/dev/null && pass "the dock runs on" || fail "the dock ended"
rm -f "$INI"
finish
