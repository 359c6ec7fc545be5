#!/bin/bash
# Journey: a root dock stored with SlotCount=0 (and then 32768) comes up with
# its title slot (all its slots), after one message; through the title slot
# the user reaches Main Options, whose OK stores a count the dock can show.
source "$(dirname "$0")/lib.sh"

DOCK_LEFT=200
DOCK_TOP=200
ERROR_BOX='Tarnwick Error'
end_journey() {
    rm -f "$INI"
    finish
}
# Starts the dock on the file with the root dock's SlotCount=$1; the message
# the user is told is checked to hold $2, then closed.
start_told() {
    write_ini "[Global 1]" "RootDockLeft=$DOCK_LEFT" "RootDockTop=$DOCK_TOP" "MaxDockSize=4" \
        "[Dock Options 1]" "SlotCount=$1" "[Slot 1.1]" "AppName=c:\\windows\\notepad.exe"
    start_dock
    if wait_window "^$ERROR_BOX\$" 20 >/dev/null; then
        text=$(wine "$WINCTL" text "$ERROR_BOX" | tr -d '\r')
        case $text in
        "SlotCount $1 in [Dock Options 1] of "*"$2"*) pass "SlotCount=$1 is told" ;;
        *) fail "the message for SlotCount=$1: $text" ;;
        esac
        press_closing "$ERROR_BOX" IDOK || fail "the message did not close"
    else
        fail "nothing told of SlotCount=$1"
    fi
    ROOT=$(wait_window "$ROOT_TITLE" 20) || return 1
    wait_for '[ "$(geometry "$ROOT" | sed "s/.* //")" != 1x1 ]' 5 || return 1
    sleep 0.5
    [ -z "$(xdotool search --onlyvisible --name "^$ERROR_BOX\$" 2>/dev/null)" ] && pass "once" ||
        fail "a second message came"
}

start_told 0 "its title slot" || { fail "the root dock did not appear"; end_journey; }
[ "$(geometry "$ROOT")" = "200,200 40x40" ] && pass "SlotCount=0 shows the title slot" ||
    fail "the root dock is $(geometry "$ROOT")"
keep_file
click_at "$(slot_x 0)" "$(slot_y)" 3
if wait_window '^Tarnwick Main Options$' 10 >/dev/null; then
    pass "the title slot reaches Main Options"
    press_closing "Tarnwick Main Options" IDC_OK || fail "Main Options did not close"
    wait_for '[ "$(key "Dock Options 1" SlotCount)" = 1 ]' 5 && pass "its OK stores a count the dock shows" ||
        fail "SlotCount is $(key "Dock Options 1" SlotCount)"
else
    fail "a right click on the title slot opened nothing"
fi
stop_dock

start_told 32768 "4 slots" || { fail "the root dock did not appear"; end_journey; }
[ "$(geometry "$ROOT")" = "200,200 154x40" ] && pass "SlotCount=32768 shows MaxDockSize slots" ||
    fail "the root dock is $(geometry "$ROOT")"
end_journey
