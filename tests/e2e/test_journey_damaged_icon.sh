#!/bin/bash
# Journey: a slot whose icon file is a damaged library (a scrambled resource
# section, on which the platform's own icon extraction faults). The dock
# starts and shows that slot's background alone; another slot dragged onto it
# swaps with it, the program goes on, the swap is in the file, and a restart
# shows the two slots exchanged.
source "$(dirname "$0")/lib.sh"

N='c:\windows\notepad.exe'
R='c:\windows\regedit.exe'
cp "$BUILD/fixtures/damaged/scrambled.dll" "$SCRATCH/scrambled.dll"
cp "$BUILD/fixtures/noicons.dll" "$SCRATCH/noicons.dll"
write_ini "[Global 1]" "RootDockLeft=200" "RootDockTop=100" "MaxDockSize=5" \
    "[Slot 1.1]" "AppName=$N" "IconFile=$N" \
    "[Slot 1.2]" "AppName=$R" "IconFile=$SCRATCH_WIN\\scrambled.dll" \
    "[Slot 1.3]" "AppName=$R" "IconFile=$SCRATCH_WIN\\noicons.dll"
SHOTS="$BUILD/journey-damaged"
end_journey() {
    rm -f "$INI" "$SHOTS"*.png
    finish
}
DOCK_LEFT=200
DOCK_TOP=100
# Crops the picture of root slot $2 from screenshot $1 into $3.
slot_picture() { crop "$1" "$(cell_x "$2")" $((DOCK_TOP + 1)) 38 38 "$3"; }

start_journey_dock || { fail "the dock did not start"; end_journey; }
snap "$SHOTS-start.png"
slot_picture "$SHOTS-start.png" 1 "$SHOTS-notepad.png"
slot_picture "$SHOTS-start.png" 2 "$SHOTS-damaged.png"
slot_picture "$SHOTS-start.png" 3 "$SHOTS-bare.png"
same_picture "$SHOTS-damaged.png" "$SHOTS-bare.png" &&
    pass "the slot of the damaged library shows its background alone" ||
    fail "the slot of the damaged library shows more than its background"
same_picture "$SHOTS-notepad.png" "$SHOTS-bare.png" && fail "notepad's slot shows no icon"

# Notepad's slot onto the damaged one.
drag "$(slot_x 1)" "$(slot_y)" "$(slot_x 2)" "$(slot_y)"
swapped='[ "$(key "Slot 1.1" IconFile)" = "$SCRATCH_WIN\\scrambled.dll" ] && [ "$(key "Slot 1.2" IconFile)" = "$N" ]'
wait_for "$swapped" 5 && pass "the swap is in the file" || fail "the swap is not in the file"
[ "$(key "Slot 1.1" AppName)" = "$R" ] && [ "$(key "Slot 1.2" AppName)" = "$N" ] &&
    pass "the programs moved with their icons" || fail "the programs did not move with their icons"
sleep 0.5
if kill -0 "$DOCK_PID" 2>/dev/null && wait_window "$ROOT_TITLE" 2 >/dev/null; then
    pass "the program goes on after the drag"
else
    fail "the program ended at the drag"
    DOCK_PID=""
    end_journey
fi
snap "$SHOTS-after.png"
slot_picture "$SHOTS-after.png" 1 "$SHOTS-after1.png"
slot_picture "$SHOTS-after.png" 2 "$SHOTS-after2.png"
same_picture "$SHOTS-after1.png" "$SHOTS-bare.png" && same_picture "$SHOTS-after2.png" "$SHOTS-notepad.png" &&
    pass "the two pictures changed places" || fail "the pictures after the swap are not the two exchanged"

# A later change is still saved: the bracket of the load closed.
drag "$(slot_x 3)" "$(slot_y)" "$(slot_x 4)" "$(slot_y)"
wait_for '[ -z "$(section "Slot 1.3")" ] && [ "$(key "Slot 1.4" IconFile)" = "$SCRATCH_WIN\\noicons.dll" ]' 5 &&
    pass "a later drag is saved too" || fail "a later drag was not saved"

keep_file
restart_dock || { fail "the dock did not start again"; end_journey; }
snap "$SHOTS-restart.png"
slot_picture "$SHOTS-restart.png" 1 "$SHOTS-restart1.png"
slot_picture "$SHOTS-restart.png" 2 "$SHOTS-restart2.png"
same_picture "$SHOTS-restart1.png" "$SHOTS-bare.png" && same_picture "$SHOTS-restart2.png" "$SHOTS-notepad.png" &&
    pass "the restart shows the slots exchanged" || fail "the restart does not show the exchange"
file_unchanged && pass "the start reads the file without writing it" ||
    fail "the file changed at the start"
rm -f "$INI.before"
end_journey
