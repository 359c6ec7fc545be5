#!/bin/bash
# The real program started on a fixture file: the root dock at its place and
# size, and on the screen the slot pictures where they belong. Loading never
# rewrites the file.
source "$(dirname "$0")/lib.sh"

printf '%s\r\n' "[Global 1]" "RootDockLeft=300" "RootDockTop=200" "MaxDockSize=6" "ClockActive=Yes" \
    "[Dock Options 1]" "SlotCount=5" \
    "[Slot 1.1]" "AppName=c:\\windows\\notepad.exe" "IconFile=c:\\windows\\notepad.exe" \
    "[Slot 1.2]" "SlotType=SubDock" "Title=Tools" \
    "[Slot 1.2.1]" "AppName=c:\\windows\\regedit.exe" >"$INI"
keep_file

start_dock
root=$(wait_window "$ROOT_TITLE" 20) || { fail "the root dock did not appear"; finish; }
for _ in $(seq 50); do
    eval "$(xdotool getwindowgeometry --shell "$root")"
    [ "$WIDTH" -gt 1 ] && break
    sleep 0.1
done
[ "$X,$Y" = "300,200" ] && pass "the root dock is at 300,200" || fail "the root dock is at $X,$Y"
[ "${WIDTH}x$HEIGHT" = "192x40" ] && pass "five slots: 192 x 40" || fail "the root dock is ${WIDTH}x$HEIGHT"
sleep 0.5

shot="$BUILD/e2e-startup.png"
import -window root "$shot"
pixel() { convert "$shot" -format "%[pixel:p{$1,$2}]" info:; }
# Client coordinates start one border pixel inside the window.
cx=301; cy=201
# Slots: 0 title, 1 clock, 2 notepad, 3 sub-dock, 4 empty.
for slot in 0 1 2 3; do
    top_left=$(pixel $((cx + slot * 38)) $cy)
    [ "$top_left" = "srgb(255,255,255)" ] || [ "$top_left" = "white" ] ||
        fail "slot $slot has no raised button edge ($top_left)"
done
corner=$(pixel $((cx + 3 * 38 + 33)) $((cy + 34)))
[ "$corner" = "srgb(0,0,0)" ] || [ "$corner" = "black" ] && pass "the sub-dock slot shows its corner mark" ||
    fail "no corner mark on the sub-dock slot ($corner)"
plain=$(pixel $((cx + 2 * 38 + 33)) $((cy + 34)))
[ "$plain" = "$corner" ] && fail "the application slot has a corner mark too"
empty=$(pixel $((cx + 4 * 38 + 18)) $((cy + 18)))
[ "$empty" = "srgb(192,192,192)" ] || [ "$empty" = "silver" ] && pass "the empty slot shows the grey background" ||
    fail "the empty slot is not plain grey ($empty)"
icon=$(pixel $((cx + 2 * 38 + 18)) $((cy + 18)))
[ "$icon" != "srgb(192,192,192)" ] && [ "$icon" != "silver" ] && pass "the notepad slot shows an icon" ||
    fail "the notepad slot shows no icon"

# The sub-dock exists, hidden, until it is popped out.
xdotool search --onlyvisible --name '^Tarnwick v3\.0 \(16 Bit\) \[1\.2\]$' >/dev/null &&
    fail "the sub-dock is shown at start-up"
xdotool search --name '^Tarnwick v3\.0 \(16 Bit\) \[1\.2\]$' >/dev/null && pass "the sub-dock window exists" ||
    fail "the sub-dock window was not made"

file_unchanged && pass "the file is unchanged" || fail "loading rewrote the file"
rm -f "$INI" "$INI.before"
finish
