#!/bin/bash
# Two monitors side by side, each 1024 x 768: the root dock dragged by its
# title slot onto the second monitor stays there and comes back there after a
# restart; a stored place beyond every monitor comes back onto the nearest one
# and the file keeps the place until the dock is moved.
source "$(dirname "$0")/lib.sh"

if [ "$(xwininfo -root | sed -n 's/^ *Width: //p')x$(xwininfo -root | sed -n 's/^ *Height: //p')" != 2048x768 ]; then
    echo "skipped: needs a display of two monitors side by side (2048 x 768)"
    exit 77
fi

write_ini "[Global 1]" "RootDockLeft=300" "RootDockTop=200" "MaxDockSize=5" \
    "[Dock Options 1]" "SlotCount=5" \
    "[Slot 1.2]" "SlotType=SubDock" "Title=Tools" "[Dock Options 1.2]" "SlotCount=3"

# Starts the dock again from a file of five slots that stores the place $1,$2
# no monitor shows ($4 says where): the dock comes up at $3 and the file keeps
# the stored place.
start_from_lost_place() {
    stop_dock
    write_ini "[Global 1]" "RootDockLeft=$1" "RootDockTop=$2" "MaxDockSize=5" "[Dock Options 1]" "SlotCount=5"
    keep_file
    start_journey_dock || { fail "the root dock did not appear"; finish; }
    [ "$(geometry "$ROOT")" = "$3 192x40" ] && pass "a place $4 comes back to $3" ||
        fail "a place $4 gives $(geometry "$ROOT")"
    file_unchanged && pass "the file keeps $1,$2" || fail "bringing the dock back rewrote the file"
}

start_journey_dock || { fail "the root dock did not appear"; finish; }
[ "$(geometry "$ROOT")" = "300,200 192x40" ] && pass "the root dock starts at 300,200" ||
    fail "the root dock starts at $(geometry "$ROOT")"

# The title slot's centre is 20 pixels inside the window's corner.
drag 320 220 1520 620
[ "$(geometry "$ROOT")" = "1500,600 192x40" ] && pass "dragged onto the second monitor, at 1500,600" ||
    fail "after the drag the root dock is at $(geometry "$ROOT")"
wait_for '[ "$(key "Global 1" RootDockLeft),$(key "Global 1" RootDockTop)" = 1500,600 ]' &&
    pass "the file holds 1500,600" || fail "the file holds $(key "Global 1" RootDockLeft),$(key "Global 1" RootDockTop)"

# Its sub-dock opens upwards: the dock is in the lower half of monitor 1.
click_at $((1501 + 2 * 38 + 19)) 620
sub=$(wait_window '^Tarnwick v3\.0 \(16 Bit\) \[1\.2\]$' 5) && [ "$(geometry "$sub")" = "1576,486 40x116" ] &&
    pass "the sub-dock opens upwards on the second monitor" || fail "the sub-dock is at $(geometry "${sub:-0}" 2>/dev/null)"
click_at $((1501 + 2 * 38 + 19)) 620

restart_dock || { fail "the root dock did not come back"; finish; }
[ "$(geometry "$ROOT")" = "1500,600 192x40" ] && pass "after a restart it is on the second monitor at 1500,600" ||
    fail "after a restart the root dock is at $(geometry "$ROOT")"

# Beyond the right edge of the second monitor: the whole dock comes onto it.
start_from_lost_place 3000 900 1856,728 "beyond every monitor, wholly onto the nearest one,"

# Moving the dock stores where the user put it.
drag 1876 748 1030 400
[ "$(geometry "$ROOT")" = "1010,380 192x40" ] && pass "moved across the seam, at 1010,380" ||
    fail "after the move the root dock is at $(geometry "$ROOT")"
wait_for '[ "$(key "Global 1" RootDockLeft),$(key "Global 1" RootDockTop)" = 1010,380 ]' &&
    pass "the move stores 1010,380" || fail "the move stores $(key "Global 1" RootDockLeft),$(key "Global 1" RootDockTop)"

# Left of and above every monitor: onto monitor 0's corner; negative values read as they are.
start_from_lost_place -500 -300 0,0 "left of and above every monitor"

rm -f "$INI" "$INI.before"
finish
