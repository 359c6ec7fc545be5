#!/bin/bash
# Journey: a dock is never off the screen. Stored at a place no monitor shows
# (a monitor that is gone), the whole dock comes onto the screen; a vertical
# dock of 22 slots at 41 pixels, taller than the screen, is shown at a slot
# size that fits, wholly on it. Neither changes the file.
source "$(dirname "$0")/lib.sh"

# The X window of the root dock as "x y width height".
root_rect() { geometry "$ROOT" | tr ',x' '  '; }
# 0 when the rectangle x y width height lies wholly on the 1024 x 768 screen.
on_screen() { [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le 1024 ] && [ $(($2 + $4)) -le 768 ]; }

write_ini "[Global 1]" "RootDockLeft=3000" "RootDockTop=100" "MaxDockSize=5"
keep_file
start_journey_dock || { fail "the root dock did not appear"; finish; }
read -r x y w h <<<"$(root_rect)"
on_screen "$x" "$y" "$w" "$h" && [ "$w" = 192 ] && pass "a dock stored off every monitor comes wholly onto the screen ($x,$y ${w}x$h)" ||
    fail "the dock stored off every monitor is at $x,$y ${w}x$h"
stop_dock
file_unchanged && pass "and the file keeps its place" || fail "the file changed: $(section "Global 1" | tr '\n' ' ')"

write_ini "[Global 1]" "Position=Vertical" "RootDockLeft=100" "RootDockTop=0" "SlotScale=41" "MaxDockSize=22"
keep_file
start_journey_dock || { fail "the long dock did not appear"; finish; }
read -r x y w h <<<"$(root_rect)"
slot=$((w - 2))
on_screen "$x" "$y" "$w" "$h" && [ "$slot" -lt 41 ] && [ "$slot" -ge 8 ] && [ "$h" = $((22 * slot + 2)) ] &&
    pass "a dock taller than the screen is shown at $slot pixels a slot, wholly on it" ||
    fail "the long dock is at $x,$y ${w}x$h"
stop_dock
file_unchanged && pass "and SlotScale stays 41 in the file" || fail "the file changed: $(section "Global 1" | tr '\n' ' ')"
finish
