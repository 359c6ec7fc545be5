#!/bin/bash
# The real program started twice: the second start brings the first one's root
# dock into view (shown when hidden, restored when minimised, raised when
# covered) and ends with 255 (-1); the first one runs on with its dock on screen.
source "$(dirname "$0")/lib.sh"

rm -f "$INI"
start_dock
root=$(wait_window "$ROOT_TITLE" 20) || { fail "the root dock did not appear"; finish; }
pass "the root dock is shown"

# On a fresh machine: the title slot alone, in a row of empty slots longer
# than the 1024-pixel screen at 38 pixels, so shown at the slot size that
# fits, wholly on the screen. It is shown at 1 x 1 and placed at once after.
for _ in $(seq 50); do
    eval "$(xdotool getwindowgeometry --shell "$root")"
    [ "$HEIGHT" -gt 1 ] && break
    sleep 0.1
done
[ "$X" = 0 ] && [ "$Y" = 0 ] || fail "root dock at $X,$Y, not 0,0"
[ "$WIDTH" -gt 0 ] && [ "$WIDTH" -le 1024 ] && [ "$HEIGHT" -lt 40 ] && [ "$HEIGHT" -ge 10 ] ||
    fail "root dock is ${WIDTH}x$HEIGHT, not within the screen's width at a smaller slot size"

# Hide it, so that the second start has something to show.
wine "$BUILD/winctl.exe" hide "Tarnwick v3.0 (16 Bit) [1]"
wine "$BUILD/winctl.exe" visible "Tarnwick v3.0 (16 Bit) [1]" && fail "the dock could not be hidden"
wine "$EXE" >/dev/null 2>&1
code=$?
[ "$code" = 255 ] && pass "the second start ends with 255" || fail "the second start ended with $code, not 255"
wine "$BUILD/winctl.exe" visible "Tarnwick v3.0 (16 Bit) [1]" && pass "the first dock is shown again" ||
    fail "the first dock was not shown again"

# Minimised, it is restored to its place; covered, it comes forward. Neither
# takes the keyboard from the program in use.
handle=$(wine "$WINCTL" handle "$(title_of 1)" | tr -d '\r')
state() { wine "$WINCTL" window "$handle" | tr -d '\r'; }
wine "$WINCTL" minimise "$handle"
wait_for '[ "$(state | cut -d" " -f5)" = 1 ]' || fail "the dock could not be minimised: $(state)"
wine "$EXE" >/dev/null 2>&1
wait_for '[ "$(state | cut -d" " -f1,2,5,8)" = "0 0 0 1" ]' && pass "a second start restores a minimised dock to its place" ||
    fail "after a second start the minimised dock is: $(state)"
NOTEPAD='Untitled - Notepad'
wine notepad >/dev/null 2>&1 &
notepad_x=$(wait_window "^$NOTEPAD\$" 15) || fail "notepad did not start"
xdotool windowmove "$notepad_x" 0 0
wait_for '[ "$(wine "$WINCTL" at 19 19 | tr -d "\r")" != "$handle" ]' || fail "notepad does not cover the dock"
wine "$EXE" >/dev/null 2>&1
wait_for '[ "$(wine "$WINCTL" at 19 19 | tr -d "\r")" = "$handle" ]' && pass "a second start brings a covered dock forward" ||
    fail "after a second start the point over the dock reaches $(wine "$WINCTL" at 19 19)"
[ "$(wine "$WINCTL" foreground | tr -d '\r')" = "$NOTEPAD" ] && pass "and the keyboard stays with the program in use" ||
    fail "the foreground went to '$(wine "$WINCTL" foreground)'"
wine "$WINCTL" close "$NOTEPAD" >/dev/null 2>&1

kill -0 "$DOCK_PID" 2>/dev/null && pass "the first instance runs on" || fail "the first instance ended"
[ -f "$INI" ] && fail "the program wrote a configuration file on its own"
finish
