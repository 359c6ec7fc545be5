#!/bin/bash
# Real mouse input through X: a slot dragged onto another slot moves there; a
# slot dragged off the dock is removed; the root dock dragged by its title
# slot lands where it is let go and stores its place; a click on a sub-dock
# slot opens the sub-dock beside it and a second click closes it. The file is
# checked after each.
source "$(dirname "$0")/lib.sh"
SUB_TITLE='^Tarnwick v3\.0 \(16 Bit\) \[1\.3\]$'

# Root slots: 0 title, 1 notepad (#1), 2 regedit (#2), 3 sub-dock 1.3 (#3) of
# two slots, 4 and 5 empty (#4, #5).
printf '%s\r\n' "[Global 1]" "RootDockLeft=200" "RootDockTop=200" "MaxDockSize=6" \
    "[Slot 1.1]" "AppName=c:\\windows\\notepad.exe" "IconFile=c:\\windows\\notepad.exe" \
    "[Slot 1.2]" "AppName=c:\\windows\\regedit.exe" \
    "[Slot 1.3]" "SlotType=SubDock" "Title=Tools" \
    "[Dock Options 1.3]" "SlotCount=2" \
    "[Slot 1.3.1]" "AppName=c:\\windows\\notepad.exe" >"$INI"

DOCK_LEFT=200
DOCK_TOP=200

start_journey_dock || { fail "the root dock did not appear"; finish; }
root=$ROOT

# Slot #1 (notepad) onto the empty slot #4.
drag "$(slot_x 1)" "$(slot_y)" "$(slot_x 4)" "$(slot_y)"
moved='[ -z "$(section "Slot 1.1")" ] && section "Slot 1.4" | grep -qx "AppName=c:\\\\windows\\\\notepad.exe"'
if wait_for "$moved"; then
    pass "a slot dragged onto an empty slot moves there"
else
    fail "the drag onto slot #4 did not move the slot"
fi
section "Slot 1.4" | head -1 | grep -qx "SlotType=Normal" && pass "its section is written whole" ||
    fail "the moved slot's section is not as written"

# Slot #2 (regedit) off the dock.
drag "$(slot_x 2)" "$(slot_y)" 600 550
if wait_for '[ -z "$(section "Slot 1.2")" ]'; then
    pass "a slot dragged off the dock is removed"
else
    fail "the slot dragged off the dock is still in the file"
fi
[ -n "$(section "Slot 1.4")" ] && [ -n "$(section "Slot 1.3")" ] && pass "the other slots stay" ||
    fail "other sections went too"
# On the screen: the drag image is gone from where it was let go, the slots
# left behind show empty and the moved one shows its icon.
sleep 0.5
shot="$BUILD/e2e-drag.png"
import -window root "$shot"
pixel() { convert "$shot" -format "%[pixel:p{$1,$2}]" info:; }
grey() { [ "$1" = "srgb(192,192,192)" ] || [ "$1" = "silver" ]; }
dropped=$(pixel 600 550)
[ "$dropped" = "srgb(0,0,0)" ] || [ "$dropped" = "black" ] && pass "the screen under the drag image is given back" ||
    fail "something is left where the slot was let go ($dropped)"
grey "$(pixel "$(slot_x 1)" "$(slot_y)")" && grey "$(pixel "$(slot_x 2)" "$(slot_y)")" &&
    pass "the places left behind show empty" || fail "a place left behind is not empty on the screen"
grey "$(pixel "$(slot_x 4)" "$(slot_y)")" && fail "the moved slot shows no icon" || pass "the moved slot shows its icon"
rm -f "$shot"

# The root dock by its title slot, 100 right and 150 down.
drag "$(slot_x 0)" "$(slot_y)" $(($(slot_x 0) + 100)) $(($(slot_y) + 150))
eval "$(xdotool getwindowgeometry --shell "$root")"
[ "$X,$Y" = "300,350" ] && pass "the root dock lands where it is let go" || fail "the root dock is at $X,$Y"
if wait_for 'section "Global 1" | grep -qx "RootDockLeft=300" && section "Global 1" | grep -qx "RootDockTop=350"'; then
    pass "the new place is stored at once"
else
    fail "the root dock's place is not in the file"
fi
DOCK_LEFT=300
DOCK_TOP=350

# A click on the sub-dock slot opens the sub-dock below it (the dock is in the
# upper half of the screen), in the slot's column; a second click closes it.
xdotool mousemove "$(slot_x 3)" "$(slot_y)" sleep 0.3 click 1
if sub=$(wait_window "$SUB_TITLE" 5); then
    eval "$(xdotool getwindowgeometry --shell "$sub")"
    [ "$X,$Y,${WIDTH}x$HEIGHT" = "$((DOCK_LEFT + 3 * 38)),$((DOCK_TOP + 38)),40x78" ] &&
        pass "the sub-dock opens beside its slot" || fail "the sub-dock opened at $X,$Y, ${WIDTH}x$HEIGHT"
else
    fail "a click on the sub-dock slot did not open it"
fi
sleep 0.7
xdotool mousemove "$(slot_x 3)" "$(slot_y)" sleep 0.3 click 1
sleep 0.5
wine "$WINCTL" visible "Tarnwick v3.0 (16 Bit) [1.3]"
[ $? = 1 ] && pass "a second click closes it" || fail "the sub-dock is still shown after the second click"

kill -0 "$DOCK_PID" 2>/dev/null && pass "the dock runs on" || fail "the dock ended"
rm -f "$INI"
finish
