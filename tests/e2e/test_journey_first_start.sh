#!/bin/bash
# Journey: the first start on a fresh machine, with no configuration file. The
# root dock appears at the top-left corner of the screen with the title slot
# as its only filled slot, every other slot empty. "Exit Tarnwick" in the
# About box (a double click on the title slot) ends the program with 0 and
# leaves the settings in the file; the next start shows the same dock and
# exits the same way, leaving the file as it was.
source "$(dirname "$0")/lib.sh"

rm -f "$INI"
start_journey_dock || { fail "the root dock did not appear"; finish; }
# With no file every dock has MaxDockSize (32) slots in a one-pixel border:
# at 38 pixels wider than the screen, so shown at the largest size that fits
# its 1024 pixels, 31.
[ "$(geometry "$ROOT")" = "0,0 994x33" ] && pass "the root dock is at 0,0, 32 slots across the screen" ||
    fail "the root dock is at $(geometry "$ROOT")"
first="$BUILD/journey-first.png"
snap "$first"
plain "$first" 1 1 31 31 && fail "the title slot shows no picture" || pass "the title slot shows its picture"
# Slots 1 to 31: all of them plain grey.
plain "$first" 32 1 961 31 && [ "$(pixel "$first" 500 16)" = "192,192,192" ] &&
    pass "every other slot on the screen is empty" || fail "a slot other than the title slot shows something"
[ -f "$INI" ] && fail "the program wrote a configuration file on its own"

exit_from_about 16 16 && pass "Exit Tarnwick from the About box ends the program with 0" || fail "Exit Tarnwick: $?"
section "Global 1" | grep -qx "Position=Horizontal" && section "Global 1" | grep -qx "RootDockLeft=0" &&
    section "Global 1" | grep -qx "SlotScale=38" && pass "the exit stored the settings" ||
    fail "the exit did not store the settings"
cp "$INI" "$INI.first"

start_journey_dock || { fail "the root dock did not appear again"; finish; }
[ "$(geometry "$ROOT")" = "0,0 994x33" ] && pass "after the restart the dock is where it was" ||
    fail "after the restart the dock is at $(geometry "$ROOT")"
again="$BUILD/journey-first-again.png"
snap "$again"
crop "$first" 0 0 1024 33 "$first.dock.png"
crop "$again" 0 0 1024 33 "$again.dock.png"
same_picture "$first.dock.png" "$again.dock.png" && pass "and looks the same" || fail "the restarted dock looks different"
exit_from_about 16 16 && pass "Exit Tarnwick ends the second run with 0" || fail "Exit Tarnwick, second run"
cmp -s "$INI" "$INI.first" && pass "the second run leaves the file as the first left it" ||
    fail "the second run changed the file"

rm -f "$INI" "$INI.first" "$first" "$again" "$first.dock.png" "$again.dock.png"
finish
