#!/bin/bash
# Real mouse input through X: a double click on a notepad slot starts notepad;
# a right click on the Exit Windows slot opens its options, whose OK stores
# them; a double click on it asks for confirmation (cancelled here: the
# session must go on); a double click on the title slot opens the About box,
# whose "Exit Tarnwick" ends the program with 0.
source "$(dirname "$0")/lib.sh"

printf '%s\r\n' "[Global 1]" "RootDockLeft=200" "RootDockTop=200" "MaxDockSize=4" "WinExitActive=Yes" \
    "WinExitConfirm=Yes" "[Slot 1.1]" "AppName=c:\\windows\\notepad.exe" "RunTimeDir=c:\\windows" \
    "IconFile=c:\\windows\\notepad.exe" >"$INI"

DOCK_LEFT=200
DOCK_TOP=200

start_journey_dock || { fail "the root dock did not appear"; finish; }

double_click_at "$(slot_x 2)" "$(slot_y)"
if wait_window '^Untitled - Notepad$' 15 >/dev/null; then
    pass "a double click on the notepad slot starts notepad"
    wine "$WINCTL" close "Untitled - Notepad"
    wait_gone '^Untitled - Notepad$'
else
    fail "notepad did not start"
fi

xdotool mousemove "$(slot_x 1)" "$(slot_y)" click 3
if wait_window '^Window Exit Options$' 10 >/dev/null; then
    pass "a right click on the Exit Windows slot opens its options"
    press_closing "Window Exit Options" IDC_OK
    wait_for 'grep -q "ShutdownAction=LockUp" "$INI"' && pass "OK stored the options" || fail "OK did not store the options"
else
    fail "the Window Exit Options dialog did not open"
fi

double_click_at "$(slot_x 1)" "$(slot_y)"
if wait_window '^Tarnwick$' 10 >/dev/null; then
    pass "a double click on the Exit Windows slot asks for confirmation"
    click_control "Tarnwick" IDCANCEL
    wait_gone '^Tarnwick$' || fail "Cancel left the confirmation open"
else
    fail "no confirmation was asked"
fi
kill -0 "$DOCK_PID" 2>/dev/null && pass "Cancel leaves the dock running" || fail "the dock ended"

double_click_at "$(slot_x 0)" "$(slot_y)"
if wait_window '^Tarnwick$' 10 >/dev/null; then
    pass "a double click on the title slot opens the About box"
    click_control "Tarnwick" IDC_ABOUT_EXIT
    if ! wait_exit "$DOCK_PID"; then
        fail "Exit Tarnwick did not end the program"
    else
        DOCK_PID=""
        [ "$ENDED_WITH" = 0 ] && pass "Exit Tarnwick ends the program with 0" || fail "the program ended with $ENDED_WITH"
    fi
else
    fail "the About box did not open"
fi
rm -f "$INI"
finish
