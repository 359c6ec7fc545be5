#!/bin/bash
# Journey: fill an empty slot through its Application Options, turn it into a
# sub-dock there (Make Sub-Dock), open it with a click, make a further
# sub-dock inside it the same way, and find both, with their programs, after
# a restart.
source "$(dirname "$0")/lib.sh"

printf '%s\r\n' "[Global 1]" "RootDockLeft=200" "RootDockTop=200" "MaxDockSize=4" >"$INI"

# Fills the slot at the screen point $1 $2 with program $3 (typed, OK), then
# opens its options again and presses Make Sub-Dock.
make_subdock_at() {
    xdotool mousemove "$1" "$2" sleep 0.2 click 3
    wait_window '^Application Options$' 10 >/dev/null || { fail "no Application Options at $1,$2"; return 1; }
    type_into "Application Options" IDC_APPOPT_APPNAME "$3"
    click_control "Application Options" IDC_OK
    wait_gone '^Application Options$' || { fail "OK left the dialog open"; return 1; }
    sleep 0.7
    xdotool mousemove "$1" "$2" sleep 0.2 click 3
    wait_window '^Application Options$' 10 >/dev/null || { fail "no Application Options again at $1,$2"; return 1; }
    click_control "Application Options" IDC_APPOPT_MAKESUBDOCK
    wait_gone '^Application Options$' || { fail "Make Sub-Dock left the dialog open"; return 1; }
    sleep 0.5
}

start_journey_dock || { fail "the root dock did not appear"; finish; }

# Slot 1 of the root.
make_subdock_at "$(slot_x 1)" "$(slot_y)" 'c:\windows\notepad.exe'
section 'Slot 1.1' | grep -q 'SlotType=SubDock' && pass "slot 1.1 is a sub-dock in the file" ||
    fail "slot 1.1 is not a sub-dock in the file"
section 'Slot 1.1.1' | grep -qiF 'AppName=c:\windows\notepad.exe' &&
    pass "its first slot holds the program" || fail "the program is not in the sub-dock's first slot"

# Open it: it opens below slot 1, its client area at 239,239.
xdotool mousemove "$(slot_x 1)" "$(slot_y)" sleep 0.2 click 1
sub=$(wait_window '^Tarnwick v3\.0 \(16 Bit\) \[1\.1\]$' 5) && pass "a click opens the new sub-dock" ||
    fail "the new sub-dock did not open"
sleep 0.7
# Its slot 1 (the second) holds a further sub-dock, made the same way.
make_subdock_at 258 296 'c:\windows\regedit.exe'
section 'Slot 1.1.2' | grep -q 'SlotType=SubDock' && pass "slot 1.1.2 is a nested sub-dock" ||
    fail "slot 1.1.2 is not a sub-dock"
section 'Slot 1.1.2.1' | grep -qiF 'AppName=c:\windows\regedit.exe' &&
    pass "the nested sub-dock holds its program" || fail "the nested sub-dock lost its program"

keep_file
stop_dock
start_journey_dock || { fail "the root dock did not come back"; finish; }
for id in '1\.1' '1\.1\.2'; do
    xdotool search --name "^Tarnwick v3\\.0 \\(16 Bit\\) \\[$id\\]\$" >/dev/null &&
        pass "after the restart sub-dock [$id] is made" || fail "after the restart sub-dock [$id] is missing"
done
xdotool mousemove "$(slot_x 1)" "$(slot_y)" sleep 0.2 click 1
wait_window '^Tarnwick v3\.0 \(16 Bit\) \[1\.1\]$' 5 >/dev/null && pass "and opens with a click" ||
    fail "the sub-dock does not open after the restart"
file_unchanged && pass "the restart changed nothing in the file" || fail "the restart changed the file"
rm -f "$INI" "$INI.before"
finish
