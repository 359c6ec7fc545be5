#!/bin/bash
# Real mouse input through X: a double click on a notepad slot starts notepad;
# a right click on the Exit Windows slot opens its options, whose OK stores
# them; a double click on it asks for confirmation (cancelled here: the
# session must go on); a double click on the title slot opens the About box,
# whose "Exit Tarnwick" ends the program with 0.
source "$(dirname "$0")/lib.sh"
WINCTL="$BUILD/winctl.exe"

printf '%s\r\n' "[Global 1]" "RootDockLeft=200" "RootDockTop=200" "MaxDockSize=4" "WinExitActive=Yes" \
    "WinExitConfirm=Yes" "[Slot 1.1]" "AppName=c:\\windows\\notepad.exe" "RunTimeDir=c:\\windows" \
    "IconFile=c:\\windows\\notepad.exe" >"$INI"

# Centre of slot $1 of the root dock on the screen.
slot_x() { echo $((201 + $1 * 38 + 19)); }
slot_y=$((201 + 19))
double_click() { xdotool mousemove "$(slot_x "$1")" $slot_y sleep 0.2 click --repeat 2 --delay 80 1; sleep 0.7; }
# Clicks control $2 of the window titled $1.
click_control() {
    local at
    at=$(wine "$WINCTL" centre "$1" "$2" | tr -d '\r') || return 1
    xdotool mousemove $at sleep 0.2 click 1
}

start_dock
wait_window "$ROOT_TITLE" 20 >/dev/null || { fail "the root dock did not appear"; finish; }
sleep 0.7

double_click 2
if wait_window '^Untitled - Notepad$' 15 >/dev/null; then
    pass "a double click on the notepad slot starts notepad"
    wine "$WINCTL" close "Untitled - Notepad"
    sleep 0.5
else
    fail "notepad did not start"
fi

xdotool mousemove "$(slot_x 1)" $slot_y click 3
if wait_window '^Window Exit Options$' 10 >/dev/null; then
    pass "a right click on the Exit Windows slot opens its options"
    click_control "Window Exit Options" 10
    sleep 0.7
    grep -q "ShutdownAction=LockUp" "$INI" && pass "OK stored the options" || fail "OK did not store the options"
else
    fail "the Window Exit Options dialog did not open"
fi

double_click 1
if wait_window '^Tarnwick$' 10 >/dev/null; then
    pass "a double click on the Exit Windows slot asks for confirmation"
    click_control "Tarnwick" 2
    sleep 0.7
else
    fail "no confirmation was asked"
fi
kill -0 "$DOCK_PID" 2>/dev/null && pass "Cancel leaves the dock running" || fail "the dock ended"

double_click 0
if wait_window '^Tarnwick$' 10 >/dev/null; then
    pass "a double click on the title slot opens the About box"
    click_control "Tarnwick" 407
    for _ in $(seq 100); do kill -0 "$DOCK_PID" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$DOCK_PID" 2>/dev/null; then
        fail "Exit Tarnwick did not end the program"
    else
        wait "$DOCK_PID"
        code=$?
        DOCK_PID=""
        [ "$code" = 0 ] && pass "Exit Tarnwick ends the program with 0" || fail "the program ended with $code"
    fi
else
    fail "the About box did not open"
fi
rm -f "$INI"
finish
