#!/bin/bash
# Journey: Exit Windows. A double click on the Exit Windows slot asks "Do you
# really want to exit Windows ?"; OK ends the session: every program of it
# ends with 0, the dock included. Ending a session for real must not end
# this test's own, so the journey runs in a throwaway copy of the prefix,
# with a wine server of its own on the same display; the test session's
# programs run on. The restart in that prefix shows the same dock.
source "$(dirname "$0")/lib.sh"

throwaway="$BUILD/journey-exit-prefix"
rm -rf "$throwaway"
cp -a "$WINEPREFIX" "$throwaway" || { fail "the prefix could not be copied"; finish; }
# Runs a command in the throwaway prefix.
in_throwaway() { WINEPREFIX="$throwaway" "$@"; }
# The server stays until it is told to go, so that the end of the session
# can be watched program by program.
in_throwaway wineserver -p
throwaway_dock=""
end_journey() {
    [ -n "$throwaway_dock" ] && kill "$throwaway_dock" 2>/dev/null && wait "$throwaway_dock" 2>/dev/null
    in_throwaway wineserver -k 2>/dev/null
    in_throwaway wineserver -w 2>/dev/null
    rm -rf "$throwaway"
    rm -f "$BUILD"/journey-exit*.png
    finish
}
printf '%s\r\n' "[Global 1]" "RootDockLeft=300" "RootDockTop=600" "MaxDockSize=4" \
    "WinExitActive=Yes" "WinExitConfirm=Yes" \
    "[Slot 1.1]" 'AppName=c:\windows\notepad.exe' 'IconFile=c:\windows\notepad.exe' \
    >"$throwaway/drive_c/windows/Tarnwk16.ini"
# The dock stands at 300,600; slot 1 is Exit Windows.
DOCK_LEFT=300
DOCK_TOP=600
shot="$BUILD/journey-exit.png"

in_throwaway wine "$EXE" >/dev/null 2>&1 &
throwaway_dock=$!
in_throwaway wine notepad >/dev/null 2>&1 &
editor=$!
root=$(wait_window "$ROOT_TITLE" 30) || { fail "the dock did not appear in the throwaway prefix"; end_journey; }
wait_for '[ "$(geometry "$root")" = "300,600 154x40" ]' || fail "the dock is at $(geometry "$root")"
wait_window '^Untitled - Notepad$' 20 >/dev/null || { fail "notepad did not start in the throwaway prefix"; end_journey; }
sleep 0.5
snap "$shot"
crop "$shot" 300 600 154 40 "$BUILD/journey-exit-before.png"

double_click_at "$(slot_x 1)" "$(slot_y)"
wait_window '^Tarnwick$' 10 >/dev/null || { fail "no confirmation was asked"; end_journey; }
pass "a double click on the Exit Windows slot asks for confirmation"
# shellcheck disable=SC2046
click_at $(in_throwaway wine "$WINCTL" centre Tarnwick "$(control_id IDOK)" | tr -d '\r')
if wait_exit "$throwaway_dock"; then
    throwaway_dock=""
    [ "$ENDED_WITH" = 0 ] && pass "OK ends the session: the dock ends with 0" || fail "the dock ended with $ENDED_WITH"
else
    fail "the dock did not end"
fi
if wait_exit "$editor"; then
    [ "$ENDED_WITH" = 0 ] && pass "and so does notepad" || fail "notepad ended with $ENDED_WITH"
else
    fail "notepad did not end"
fi
wait_gone '^Untitled - Notepad$' && wait_gone "$ROOT_TITLE" && pass "their windows are gone" ||
    fail "a window of the ended session is still shown"
wine "$WINCTL" visible keep-alive
[ $? = 1 ] && pass "the test session's own programs run on" || fail "the test session's keep-alive window is gone"

in_throwaway wine "$EXE" >/dev/null 2>&1 &
throwaway_dock=$!
root=$(wait_window "$ROOT_TITLE" 30) || { fail "the dock did not start again"; end_journey; }
wait_for '[ "$(geometry "$root")" = "300,600 154x40" ]' && sleep 0.5
snap "$shot"
crop "$shot" 300 600 154 40 "$BUILD/journey-exit-after.png"
same_picture "$BUILD/journey-exit-before.png" "$BUILD/journey-exit-after.png" &&
    pass "the next start shows the same dock, Exit Windows slot and all" || fail "the dock looks different after the restart"
end_journey
