#!/bin/bash
# Journey by keyboard, with no mouse at all: with notepad in front, the hot key
# Ctrl+Alt+Insert (the default) gives the dock the keys with its first
# ordinary slot marked, notepad staying in front; Right and Enter open a
# sub-dock, Esc closes it and the next Esc gives the keys back; the hot key
# again, then arrows and Enter open the sub-dock and start the program in it.
# No key changes the file. The same under a window manager: the dock takes
# its keys as hot keys, which reach it while a Wine program (notepad here)
# has the X focus.
source "$(dirname "$0")/lib.sh"

cp "$BUILD/probe.exe" "$SCRATCH/Probe.exe"
P="$SCRATCH_WIN\\Probe.exe"
write_ini "[Global 1]" "RootDockLeft=300" "RootDockTop=200" "MaxDockSize=4" \
    "[Slot 1.1]" "AppName=$P" "RunTimeDir=$SCRATCH_WIN" "CmdLine=first" \
    "[Slot 1.2]" "SlotType=SubDock" "[Dock Options 1.2]" "SlotCount=2" \
    "[Slot 1.2.1]" "AppName=$P" "RunTimeDir=$SCRATCH_WIN" "CmdLine=nested"
keep_file
DOCK_LEFT=300
DOCK_TOP=200
NOTEPAD='Untitled - Notepad'
end_journey() {
    close_probes
    wine "$WINCTL" close "$NOTEPAD" >/dev/null 2>&1
    rm -rf "$SCRATCH" "$PROBE_LOG" "$INI" "$INI.before" "$BUILD"/journey-keys-*.png
    finish
}
# The title of the window that has the foreground, as Windows says.
foreground() { wine "$WINCTL" foreground | tr -d '\r'; }
hot_key() {
    xdotool key ctrl+alt+Insert
    sleep 0.5
    [ "$(foreground)" = "$NOTEPAD" ]
}
# Presses the keys one at a time, as a person does.
keys() {
    local k
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.4
    done
}

start_journey_dock || { fail "the root dock did not appear"; end_journey; }
wine notepad >/dev/null 2>&1 &
NOTEPAD_X=$(wait_window "^$NOTEPAD\$" 15) || { fail "notepad did not start"; end_journey; }
# Away from the dock, so that notepad covers none of it.
xdotool windowmove "$NOTEPAD_X" 300 400
click_window "$NOTEPAD_X"
wait_for '[ "$(foreground)" = "$NOTEPAD" ]' 10 || { fail "notepad is not in front: '$(foreground)'"; end_journey; }
sleep 0.5

snap "$BUILD/journey-keys-before.png"
hot_key || { fail "the hot key took the foreground to '$(foreground)'"; end_journey; }
sleep 0.5
snap "$BUILD/journey-keys-after.png"
for i in 1 3; do
    crop "$BUILD/journey-keys-before.png" "$(cell_x $i)" $((DOCK_TOP + 1)) 38 38 "$BUILD/journey-keys-b$i.png"
    crop "$BUILD/journey-keys-after.png" "$(cell_x $i)" $((DOCK_TOP + 1)) 38 38 "$BUILD/journey-keys-a$i.png"
done
! same_picture "$BUILD/journey-keys-b1.png" "$BUILD/journey-keys-a1.png" &&
    same_picture "$BUILD/journey-keys-b3.png" "$BUILD/journey-keys-a3.png" &&
    pass "the hot key marks the first ordinary slot, and only it, notepad staying in front" ||
    fail "no focus mark on the first ordinary slot"

# Right to the sub-dock slot and Enter open the sub-dock; Esc closes it, and
# the next Esc gives the keys back.
keys Right Return
wait_for 'shown 1.2' 5 && pass "Right and Enter open the sub-dock" || fail "the sub-dock did not open"
keys Escape
wait_for '! shown 1.2' 5 && pass "Esc closes the open sub-dock" || fail "Esc left the sub-dock open"
keys Escape
[ "$(foreground)" = "$NOTEPAD" ] && pass "the next Esc gives the keys back, notepad in front throughout" ||
    fail "after Esc the foreground is with '$(foreground)'"
snap "$BUILD/journey-keys-back.png"
crop "$BUILD/journey-keys-back.png" "$(cell_x 2)" $((DOCK_TOP + 1)) 38 38 "$BUILD/journey-keys-c2.png"
crop "$BUILD/journey-keys-before.png" "$(cell_x 2)" $((DOCK_TOP + 1)) 38 38 "$BUILD/journey-keys-b2.png"
same_picture "$BUILD/journey-keys-b2.png" "$BUILD/journey-keys-c2.png" && pass "and the focus mark goes" ||
    fail "the focus mark stayed"

# Again from notepad: the hot key, Right and Enter open the sub-dock, Down
# goes into it and Enter starts its program.
hot_key || fail "the second hot key took the foreground to '$(foreground)'"
keys Right Return Down Return
if wait_probe_start 1; then
    [ "$(probe_last cmdline | grep -c nested)" = 1 ] && pass "arrows and Enter start the sub-dock's program" ||
        fail "Enter started $(probe_last cmdline)"
else
    fail "the keys started nothing"
fi
file_unchanged && pass "no key changed the file" || fail "the file changed"
end_journey
