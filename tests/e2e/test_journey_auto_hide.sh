#!/bin/bash
# Journey: AutoHide. A dock at the top edge of the screen starts slid off it,
# but for a strip of two pixels, while the pointer is elsewhere; the pointer
# on the strip brings it back, and leaving it hides it again, with the sub-dock
# that was open closed. The file never changes.
source "$(dirname "$0")/lib.sh"

write_ini "[Global 1]" "RootDockLeft=200" "RootDockTop=0" "MaxDockSize=5" "AutoHide=Yes" \
    "[Slot 1.2]" "SlotType=SubDock" "[Dock Options 1.2]" "SlotCount=2"
keep_file
DOCK_LEFT=200
DOCK_TOP=0
HIDDEN="200,-38 192x40"
SHOWN="200,0 192x40"
xdotool mousemove 600 500
start_dock
ROOT=$(wait_window "$ROOT_TITLE" 20) || { fail "the root dock did not appear"; finish; }
wait_geometry "$ROOT" "$HIDDEN" 10 && pass "with the pointer away the dock starts hidden but for two pixels" ||
    fail "the dock is at $(geometry "$ROOT")"
xdotool mousemove 300 1 sleep 0.2 mousemove 301 0
wait_geometry "$ROOT" "$SHOWN" 5 && pass "the pointer on the strip brings it back" ||
    fail "after the pointer touched the strip the dock is at $(geometry "$ROOT")"
click_at "$(slot_x 2)" "$(slot_y)"
wait_for 'shown 1.2' 5 || fail "the sub-dock did not open"
xdotool mousemove "$(slot_x 2)" 60 sleep 0.2 mousemove 600 500
wait_geometry "$ROOT" "$HIDDEN" 5 && pass "leaving the docks hides it again" ||
    fail "after the pointer left the dock is at $(geometry "$ROOT")"
shown 1.2 && fail "the open sub-dock stayed on the screen" || pass "and closes the open sub-dock"
file_unchanged && pass "the file never changed" || fail "the file changed"
finish
