#!/bin/bash
# The real program started twice: the second start shows the first one's root
# dock and ends with 255 (-1); the first one runs on with its dock on screen.
source "$(dirname "$0")/lib.sh"

rm -f "$INI"
start_dock
root=$(wait_window "$ROOT_TITLE" 20) || { fail "the root dock did not appear"; finish; }
pass "the root dock is shown"

# On a fresh machine: the title slot alone, one 38-pixel slot inside a border.
# It is shown at 1 x 1 and placed at once after.
for _ in $(seq 50); do
    eval "$(xdotool getwindowgeometry --shell "$root")"
    [ "$HEIGHT" -gt 1 ] && break
    sleep 0.1
done
[ "$X" = 0 ] && [ "$Y" = 0 ] || fail "root dock at $X,$Y, not 0,0"
[ "$WIDTH" -gt 0 ] && [ "$HEIGHT" = 40 ] || fail "root dock is ${WIDTH}x$HEIGHT, not 40 high"

# Hide it, so that the second start has something to show.
wine "$BUILD/winctl.exe" hide "Tarnwick v3.0 (16 Bit) [1]"
wine "$BUILD/winctl.exe" visible "Tarnwick v3.0 (16 Bit) [1]" && fail "the dock could not be hidden"
wine "$EXE" >/dev/null 2>&1
code=$?
[ "$code" = 255 ] && pass "the second start ends with 255" || fail "the second start ended with $code, not 255"
wine "$BUILD/winctl.exe" visible "Tarnwick v3.0 (16 Bit) [1]" && pass "the first dock is shown again" ||
    fail "the first dock was not shown again"

kill -0 "$DOCK_PID" 2>/dev/null && pass "the first instance runs on" || fail "the first instance ended"
[ -f "$INI" ] && fail "the program wrote a configuration file on its own"
finish
