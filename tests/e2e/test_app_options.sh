#!/bin/bash
# Real mouse and keyboard input through X: a right click on an empty slot
# opens the Application Options dialog; notepad's path typed as the program
# and as the icon file and its directory as the default directory, a first OK
# shows the icon and a second saves the slot, which then shows notepad's icon
# and starts notepad on a double click. Started again, the program finds the
# slot where it was.
source "$(dirname "$0")/lib.sh"
NOTEPAD='c:\windows\notepad.exe'

printf '%s\r\n' "[Global 1]" "RootDockLeft=200" "RootDockTop=200" "MaxDockSize=4" >"$INI"

DOCK_LEFT=200
DOCK_TOP=200
# The colour at the middle of slot $1, as the screen shows it.
slot_middle() {
    local shot="$BUILD/e2e-app-options.png"
    import -window root "$shot"
    convert "$shot" -format "%[pixel:p{$(slot_x "$1"),$(slot_y)}]" info:
}
is_grey() { [ "$1" = "srgb(192,192,192)" ] || [ "$1" = "silver" ]; }

start_journey_dock || { fail "the root dock did not appear"; finish; }
is_grey "$(slot_middle 1)" && pass "slot 1.1 starts empty" || fail "slot 1.1 is not empty at start"

xdotool mousemove "$(slot_x 1)" "$(slot_y)" sleep 0.2 click 3
if wait_window '^Application Options$' 10 >/dev/null; then
    pass "a right click on an empty slot opens the Application Options dialog"
    type_into "Application Options" IDC_APPOPT_APPNAME "$NOTEPAD"
    type_into "Application Options" IDC_APPOPT_RUNTIMEDIR 'c:\windows'
    type_into "Application Options" IDC_APPOPT_ICONFILE "$NOTEPAD"
    click_control "Application Options" IDC_OK
    sleep 0.5
    xdotool search --onlyvisible --name '^Application Options$' >/dev/null &&
        pass "the first OK only takes the icon file" || fail "the first OK closed the dialog"
    click_control "Application Options" IDC_OK
    wait_gone '^Application Options$' && pass "the second OK closes the dialog" || fail "the dialog stayed open"
    wait_for "grep -q 'AppName=c:\\\\windows\\\\notepad.exe' \"\$INI\" && grep -q '^\\[Slot 1\\.1\\]' \"\$INI\"" &&
        pass "OK saved the slot" || fail "the slot is not in the file"
    is_grey "$(slot_middle 1)" && fail "the slot shows no icon" || pass "the slot shows notepad's icon"
else
    fail "the Application Options dialog did not open"
fi

double_click_at "$(slot_x 1)" "$(slot_y)"
if wait_window '^Untitled - Notepad$' 15 >/dev/null; then
    pass "a double click on the new slot starts notepad"
    wine "$WINCTL" close "Untitled - Notepad"
    wait_gone '^Untitled - Notepad$'
else
    fail "notepad did not start"
fi

# Only the program typed, one OK: the slot takes the program's directory and
# icon, as a dropped program does, and starts.
sleep 0.7
xdotool mousemove "$(slot_x 2)" "$(slot_y)" sleep 0.2 click 3
if wait_window '^Application Options$' 10 >/dev/null; then
    type_into "Application Options" IDC_APPOPT_APPNAME "$NOTEPAD"
    click_control "Application Options" IDC_OK
    wait_gone '^Application Options$' && pass "OK with only the program closes the dialog" ||
        fail "OK with only the program left the dialog open"
    wait_for "section 'Slot 1.2' | grep -qiF 'RunTimeDir=c:\\windows'" &&
        pass "the program's directory was taken" || { fail "no directory was stored"; cat "$INI"; }
    is_grey "$(slot_middle 2)" && fail "the second slot shows no icon" || pass "the second slot shows notepad's icon"
    double_click_at "$(slot_x 2)" "$(slot_y)"
    if wait_window '^Untitled - Notepad$' 15 >/dev/null; then
        pass "and a double click on it starts notepad"
        wine "$WINCTL" close "Untitled - Notepad"
        wait_gone '^Untitled - Notepad$'
    else
        fail "the second slot did not start notepad"
    fi
else
    fail "the Application Options dialog did not open on the second slot"
fi

# Started again, the dock finds the slot in the file.
stop_dock
start_journey_dock || { fail "the root dock did not come back"; finish; }
is_grey "$(slot_middle 1)" && fail "after a restart the slot is empty" || pass "after a restart the slot shows its icon"
double_click_at "$(slot_x 1)" "$(slot_y)"
if wait_window '^Untitled - Notepad$' 15 >/dev/null; then
    pass "after a restart the slot still starts notepad"
    wine "$WINCTL" close "Untitled - Notepad"
    wait_gone '^Untitled - Notepad$'
else
    fail "after a restart the slot does not start notepad"
fi
rm -f "$INI"
finish
