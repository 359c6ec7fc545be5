#!/bin/bash
# Journey: sub-docks, from a file that holds two of them (one with a sub-dock
# of its own). Clicks open and close them beside their slots; a program's
# slot dragged into an open sub-dock moves there; the sub-dock's slot dragged
# onto another slot of the root dock takes its whole tree along, under new
# names in the file (1.4 becomes 1.7); a sub-dock dragged off the dock is
# removed with everything below it. The restart shows the tree as it was left.
source "$(dirname "$0")/lib.sh"

N='c:\windows\notepad.exe'
R='c:\windows\regedit.exe'
write_ini "[Global 1]" "RootDockLeft=200" "RootDockTop=100" "MaxDockSize=8" \
    "[Slot 1.1]" "AppName=$N" "IconFile=$N" \
    "[Slot 1.2]" "AppName=$R" "IconFile=$R" \
    "[Slot 1.4]" "SlotType=SubDock" "Title=Tools" \
    "[Dock Options 1.4]" "SlotCount=4" \
    "[Slot 1.4.1]" "AppName=$N" "IconFile=$N" \
    "[Slot 1.4.2]" "SlotType=SubDock" "Title=Inner" \
    "[Dock Options 1.4.2]" "SlotCount=3" \
    "[Slot 1.4.2.1]" "AppName=$R" "IconFile=$R" \
    "[Slot 1.5]" "SlotType=SubDock" "Title=Old" \
    "[Dock Options 1.5]" "SlotCount=2" \
    "[Slot 1.5.1]" "AppName=$N" "IconFile=$N" \
    "[Slot 1.5.2]" "SlotType=SubDock" \
    "[Slot 1.5.2.1]" "AppName=$R" "IconFile=$R"
end_journey() {
    rm -f "$INI" "$INI.before" "$BUILD"/journey-sub*.png
    finish
}
DOCK_LEFT=200
DOCK_TOP=100
# The vertical sub-dock of root slot $1 opens below it: the centre of its slot $2.
sub_x() { echo $((200 + $1 * 38 + 1 + 19)); }
sub_y() { echo $((100 + 38 + 1 + $1 * 38 + 19)); }
# The X id of dock $1 (shown or not).
dock_window() { xdotool search --name "^Tarnwick v3\\.0 \\(16 Bit\\) \\[${1//./\\.}\\]\$" | head -1; }
# Waits for dock $1 to be shown at geometry $2.
wait_shown_at() {
    local w
    wait_for "shown $1" 5 || return 1
    w=$(dock_window "$1")
    wait_for '[ "$(geometry '"$w"')" = "'"$2"'" ]' 5
}
shot="$BUILD/journey-sub.png"

start_journey_dock || { fail "the root dock did not appear"; end_journey; }
snap "$shot"
crop "$shot" "$(cell_x 2)" 101 38 38 "$BUILD/journey-sub-regedit.png"

# Open the sub-dock, then the one inside it; a click on the first slot closes both.
click_at "$(slot_x 4)" "$(slot_y)"
wait_shown_at 1.4 "352,138 40x154" && pass "a click opens the sub-dock below its slot" ||
    fail "sub-dock 1.4: $(shown 1.4; echo $?) at $(geometry "$(dock_window 1.4)")"
click_at "$(sub_x 4)" "$(sub_y 1)"
wait_shown_at 1.4.2 "390,176 116x40" && pass "a click in the sub-dock opens the one inside it, beside its slot" ||
    fail "sub-dock 1.4.2 is at $(geometry "$(dock_window 1.4.2)")"
click_at "$(slot_x 4)" "$(slot_y)"
wait_for '! shown 1.4 && ! shown 1.4.2' && pass "a second click closes the sub-dock and the one opened from it" ||
    fail "after the second click: 1.4 $(shown 1.4; echo $?), 1.4.2 $(shown 1.4.2; echo $?)"
click_at "$(slot_x 4)" "$(slot_y)"
wait_shown_at 1.4 "352,138 40x154" && ! shown 1.4.2 && pass "opened again, it shows alone" ||
    fail "opened again: 1.4 $(shown 1.4; echo $?), 1.4.2 $(shown 1.4.2; echo $?)"

# Regedit's slot into the open sub-dock's empty third slot.
drag "$(slot_x 2)" "$(slot_y)" "$(sub_x 4)" "$(sub_y 2)"
wait_for '[ -z "$(section "Slot 1.2")" ] && [ "$(key "Slot 1.4.3" AppName)" = "$R" ]' &&
    pass "a slot dragged into a sub-dock moves there" || fail "after the drag into 1.4: $(sections | tr '\n' ' ')"
# The file is in place before the docks have repainted: the screen is read
# until it shows the move (a second at most).
moved_on_screen() {
    snap "$shot" && crop "$shot" 353 $((139 + 2 * 38)) 38 38 "$BUILD/journey-sub-moved.png" &&
        same_picture "$BUILD/journey-sub-regedit.png" "$BUILD/journey-sub-moved.png" &&
        plain "$shot" "$(cell_x 2)" 101 38 38
}
wait_for moved_on_screen 1 && pass "on the screen it shows there, and its old place empty" ||
    fail "the moved slot does not show in the sub-dock"

# The sub-dock's slot onto the empty slot 7: the whole tree moves.
drag "$(slot_x 4)" "$(slot_y)" "$(slot_x 7)" "$(slot_y)"
moved='[ -n "$(section "Slot 1.7")" ] && ! sections | grep -q "1\.4"'
wait_for "$moved" && pass "the sub-dock moves to slot 7 and nothing is left under 1.4" ||
    fail "after moving the sub-dock: $(sections | tr '\n' ' ')"
[ "$(key "Slot 1.7" SlotType)" = SubDock ] && [ "$(key "Slot 1.7" Title)" = Tools ] &&
    [ "$(key "Slot 1.7.1" AppName)" = "$N" ] && [ "$(key "Slot 1.7.2" SlotType)" = SubDock ] &&
    [ "$(key "Slot 1.7.2.1" AppName)" = "$R" ] && [ "$(key "Slot 1.7.3" AppName)" = "$R" ] &&
    pass "its slots and the sub-dock inside it are renamed 1.7.1 to 1.7.3 and 1.7.2.1" ||
    fail "the tree under 1.7: $(sections | grep '1\.7' | tr '\n' ' ')"
[ "$(key "Dock Options 1.7" SlotCount)" = 4 ] && [ "$(key "Dock Options 1.7.2" SlotCount)" = 3 ] &&
    pass "and keep their lengths" || fail "lengths: $(key "Dock Options 1.7" SlotCount), $(key "Dock Options 1.7.2" SlotCount)"
# Dragging it closed it; a click on its new slot opens it there. Its window
# keeps the caption it was made with until the next start.
! shown 1.4 && pass "the drag closed the sub-dock" || fail "the moved sub-dock is still open"
snap "$shot"
plain "$shot" "$(cell_x 4)" 101 38 38 && pass "slot 4 shows empty" || fail "slot 4 is not empty on the screen"
click_at "$(slot_x 7)" "$(slot_y)"
wait_shown_at 1.4 "466,138 40x154" && pass "a click opens it beside slot 7" ||
    fail "the moved sub-dock opened at $(geometry "$(dock_window 1.4)")"
click_at "$(slot_x 7)" "$(slot_y)"
wait_for '! shown 1.4' || fail "the moved sub-dock did not close"

# Sub-dock 1.5 off the dock: it goes with the sub-dock inside it.
drag "$(slot_x 5)" "$(slot_y)" 600 600
wait_for '! sections | grep -q "1\.5"' && pass "a sub-dock dragged off the dock is removed with all below it" ||
    fail "after removing 1.5: $(sections | tr '\n' ' ')"
[ -z "$(dock_window 1.5)" ] && [ -z "$(dock_window 1.5.2)" ] && pass "their windows are gone" ||
    fail "a window of the removed sub-docks is left"
# Removing a sub-dock refreshes the dock window whole: the places that
# slots were dragged away from must still show empty.
snap "$shot"
plain "$shot" "$(cell_x 2)" 101 38 38 && plain "$shot" "$(cell_x 4)" 101 38 38 && plain "$shot" "$(cell_x 5)" 101 38 38 &&
    pass "every place left behind shows empty" || fail "a place a slot was dragged from shows a picture again"
[ "$(sections | tr '\n' ' ')" = "Global 1 Slot 1.1 Slot 1.7 Slot 1.7.1 Slot 1.7.2 Slot 1.7.2.1 Slot 1.7.3 Dock Options 1.7 Dock Options 1.7.2 " ] &&
    pass "the file holds exactly the tree on the screen" || fail "the file's sections: $(sections | tr '\n' ' ')"

# The restart.
restart_comparing 200 100 306 40 "$BUILD/journey-sub" || { fail "the dock did not start again"; end_journey; }
same_picture "$BUILD/journey-sub-before.png" "$BUILD/journey-sub-after.png" &&
    pass "after the restart the root dock looks as it was left" || fail "the restarted root dock looks different"
file_unchanged && pass "the restart leaves the file alone" || fail "the restart changed the file"
[ "$(shown 1.7; echo $?)$(shown 1.7.2; echo $?)" = 11 ] && [ "$(shown 1.4; echo $?)$(shown 1.5; echo $?)" = 22 ] &&
    pass "sub-docks 1.7 and 1.7.2 exist, closed, and no other" || fail "the sub-docks after the restart are not 1.7 and 1.7.2"
click_at "$(slot_x 7)" "$(slot_y)"
wait_shown_at 1.7 "466,138 40x154" && pass "sub-dock 1.7 opens beside slot 7" ||
    fail "sub-dock 1.7 opened at $(geometry "$(dock_window 1.7)")"
snap "$shot"
crop "$shot" 467 $((139 + 2 * 38)) 38 38 "$BUILD/journey-sub-moved.png"
same_picture "$BUILD/journey-sub-regedit.png" "$BUILD/journey-sub-moved.png" &&
    pass "with regedit in its third slot, where it was put" || fail "sub-dock 1.7's third slot looks different"
click_at "$(sub_x 7)" "$(sub_y 1)"
wait_shown_at 1.7.2 "504,176 116x40" && pass "and 1.7.2 beside its slot" ||
    fail "sub-dock 1.7.2 opened at $(geometry "$(dock_window 1.7.2)")"
snap "$shot"
crop "$shot" 505 177 38 38 "$BUILD/journey-sub-inner.png"
same_picture "$BUILD/journey-sub-regedit.png" "$BUILD/journey-sub-inner.png" &&
    pass "with regedit where it was" || fail "sub-dock 1.7.2's slot looks different"
end_journey
