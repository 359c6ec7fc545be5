#!/bin/bash
# Journey: an always-on-top dock with sub-docks on the desktop. Every dock is
# a topmost tool window from the start; a program started over the dock stays
# below it, and a right click on the title slot still opens the Main Options,
# whose "Always on Top" switch puts the dock behind the program and back on
# top, with its sub-docks. A sub-dock asked to close (by another program: no
# dock takes the keyboard for Alt+F4) hides with its branch and opens again
# from its slot. A nested sub-dock moved out of its branch lives on when its
# former ancestor is dragged off the dock. Closing the root dock ends the
# program with 0.
source "$(dirname "$0")/lib.sh"

cp "$BUILD/probe.exe" "$SCRATCH/Probe.exe"
N='c:\windows\notepad.exe'
# Root slots: 0 title, 1 the probe at a stored place over the dock, 2 sub-dock
# 1.2 (holding sub-dock 1.2.1), 3 sub-dock 1.3, 4 and 5 empty. No marks of
# running programs: the dock's picture is compared before and after a start.
write_ini "[Global 1]" "RootDockLeft=300" "RootDockTop=300" "MaxDockSize=6" "AlwaysOnTop=Yes" "RunningMarks=No" \
    "[Slot 1.1]" "AppName=$SCRATCH_WIN\\Probe.exe" "RunTimeDir=$SCRATCH_WIN" "StartState=3" \
    "WinX=250" "WinY=250" "WinWidth=400" "WinHeight=200" \
    "[Slot 1.2]" "SlotType=SubDock" "Title=Tools" \
    "[Dock Options 1.2]" "SlotCount=3" \
    "[Slot 1.2.1]" "SlotType=SubDock" "Title=Inner" \
    "[Dock Options 1.2.1]" "SlotCount=2" \
    "[Slot 1.2.1.1]" "AppName=$N" "IconFile=$N" \
    "[Slot 1.3]" "SlotType=SubDock" \
    "[Dock Options 1.3]" "SlotCount=1" \
    "[Slot 1.3.1]" "AppName=$N" "IconFile=$N"
DIALOG="Tarnwick Main Options"
shot="$BUILD/journey-on-top.png"
end_journey() {
    close_probes
    finish
}
DOCK_LEFT=300
DOCK_TOP=300
# Sub-dock 1.2 opens below root slot 2: the centre of its slot $1.
sub_x=396
sub_y() { echo $((339 + $1 * 38 + 19)); }
# 0 when the X screen shows dock $1.
on_x_screen() { xdotool search --onlyvisible --name "^Tarnwick v3\\.0 \\(16 Bit\\) \\[${1//./\\.}\\]\$" >/dev/null; }
# 0 when the extended style of dock $1 has every bit of $2.
has_exstyle() {
    local style
    style=$(wine "$WINCTL" exstyle "$(title_of "$1")" | tr -d '\r') || return 1
    [ $((0x$style & $2)) = $(($2)) ]
}
TOPMOST=0x8
TOOLWINDOW=0x80
# The top-level window a click at $1 $2 reaches.
window_at() { wine "$WINCTL" at "$1" "$2" | tr -d '\r'; }
# Opens the Main Options from the title slot, clicks "Always on Top" and OK.
switch_on_top() {
    click_at "$(slot_x 0)" "$(slot_y)" 3
    wait_window "^$DIALOG\$" 10 >/dev/null || { fail "a right click on the title slot did not open the Main Options"; return 1; }
    click_control "$DIALOG" IDC_MAIN_ONTOP
    click_control "$DIALOG" IDC_OK
    wait_gone "^$DIALOG\$" || { fail "OK did not close the Main Options"; return 1; }
}

start_journey_dock || { fail "the root dock did not appear"; end_journey; }
# The sub-docks' windows are made just after the root dock's first paint.
for dock in 1 1.2 1.2.1 1.3; do
    wait_for "has_exstyle $dock $((TOPMOST | TOOLWINDOW))" ||
        fail "dock $dock: extended style $(wine "$WINCTL" exstyle "$(title_of $dock)")"
done
pass "every dock is a topmost tool window from the start (no taskbar button, no Alt+Tab entry)"
root=$(window_at "$(slot_x 0)" "$(slot_y)")
snap "$shot"
crop "$shot" 300 300 230 40 "$BUILD/journey-on-top-dock.png"

# The probe starts at its stored place, over the dock.
double_click_at "$(slot_x 1)" "$(slot_y)"
wait_probe_start 1 || { fail "a double click on slot 1 started nothing"; end_journey; }
probe=$(probe_last hwnd)
wait_for '[ "$(wine "$WINCTL" window "$probe" | cut -d" " -f1-4)" = "250 250 400 200" ]' ||
    fail "the program is at $(wine "$WINCTL" window "$probe")"
sleep 0.5
[ "$(window_at "$(slot_x 0)" "$(slot_y)")" = "$root" ] && [ "$(window_at "$(slot_x 5)" "$(slot_y)")" = "$root" ] &&
    pass "the dock stays above the program it started" || fail "over the dock the pointer reaches $(window_at "$(slot_x 0)" "$(slot_y)")"
if managed_desktop; then
    snap "$shot"
    crop "$shot" 300 300 230 40 "$BUILD/journey-on-top-now.png"
    same_picture "$BUILD/journey-on-top-dock.png" "$BUILD/journey-on-top-now.png" &&
        pass "and the screen shows it whole above the program" || fail "the program covers the dock on the screen"
fi

# Off: a right click on the title slot still reaches the dock. (On a bare X
# server the program's window, mapped last, stays above the dock on the X
# screen and takes the pointer, whatever Windows says: nothing restacks
# windows there. The bare run switches with the program closed.)
if ! managed_desktop; then
    close_probes
    wait_gone '^Tarnwick Probe$' || fail "the program did not close"
fi
switch_on_top && pass "a right click on the title slot opens the Main Options over the program"
! has_exstyle 1 $TOPMOST && ! has_exstyle 1.2 $TOPMOST && ! has_exstyle 1.2.1 $TOPMOST &&
    pass "without \"Always on Top\" no dock is topmost" || fail "a dock is still topmost"
if managed_desktop; then
    wait_for '[ "$(window_at "$(slot_x 3)" "$(slot_y)")" != "$root" ]' && pass "and the program is above the dock" ||
        fail "the dock is still above the program"
    close_probes
    wait_gone '^Tarnwick Probe$' || fail "the program did not close"
fi
[ "$(key "Global 1" AlwaysOnTop)" = No ] || fail "the file says AlwaysOnTop=$(key "Global 1" AlwaysOnTop)"

# On again, live, with sub-dock 1.2 open.
click_at "$(slot_x 2)" "$(slot_y)"
wait_for 'shown 1.2' || fail "sub-dock 1.2 did not open"
switch_on_top
has_exstyle 1 $TOPMOST && has_exstyle 1.2 $TOPMOST && has_exstyle 1.2.1 $TOPMOST && has_exstyle 1.3 $TOPMOST &&
    pass "\"Always on Top\" again makes every dock topmost at once" || fail "a dock is not topmost again"
[ "$(key "Global 1" AlwaysOnTop)" = Yes ] || fail "the file says AlwaysOnTop=$(key "Global 1" AlwaysOnTop)"

# A sub-dock asked to close hides with the one opened from it.
click_at "$(slot_x 2)" "$(slot_y)"
wait_for 'shown 1.2' || fail "sub-dock 1.2 did not open again"
click_at $sub_x "$(sub_y 0)"
wait_for 'shown 1.2.1' || fail "sub-dock 1.2.1 did not open"
# A click leaves a sub-dock inactive, so Alt+F4 never reaches one: the close
# comes from another program, as a task manager sends it.
wine "$WINCTL" close "$(title_of 1.2)"
wait_for '[ "$(shown 1.2; echo $?)$(shown 1.2.1; echo $?)" = 11 ]' &&
    pass "a sub-dock asked to close hides with its branch, its windows kept" ||
    fail "after the close: 1.2 $(shown 1.2; echo $?), 1.2.1 $(shown 1.2.1; echo $?)"
kill -0 "$DOCK_PID" 2>/dev/null && shown 1 || fail "the dock ended"
click_at "$(slot_x 2)" "$(slot_y)"
wait_for 'shown 1.2' && pass "a click on its slot opens it again" || fail "sub-dock 1.2 does not open any more"

# The nested sub-dock onto the empty root slot 4, then its former parent off the dock.
wait_for 'on_x_screen 1.2' ||
    fail "sub-dock 1.2 is not on the X screen"
drag $sub_x "$(sub_y 0)" "$(slot_x 4)" "$(slot_y)"
wait_for '[ "$(key "Slot 1.4" SlotType)" = SubDock ] && [ "$(key "Slot 1.4.1" AppName)" = "$N" ]' &&
    pass "the nested sub-dock moves to root slot 4" || fail "after the move: $(sections | tr '\n' ' ')"
drag "$(slot_x 2)" "$(slot_y)" 700 650
wait_for '! sections | grep -q "1\.2"' && pass "its former parent is dragged off the dock" ||
    fail "after the removal: $(sections | tr '\n' ' ')"
# The file is saved a moment before the window goes.
wait_for '[ "$(shown 1.2; echo $?)" = 2 ] && [ "$(shown 1.2.1; echo $?)" = 1 ]' &&
    pass "the removed sub-dock's window goes, the moved one's stays" ||
    fail "windows: 1.2 $(shown 1.2; echo $?), the moved one $(shown 1.2.1; echo $?)"
click_at "$(slot_x 4)" "$(slot_y)"
wait_for 'shown 1.2.1' && pass "the moved sub-dock opens from its new slot" || fail "the moved sub-dock does not open"
[ "$(sections | tr '\n' ' ')" = "Global 1 Slot 1.1 Slot 1.3 Dock Options 1.3 Slot 1.3.1 Dock Options 1 Slot 1.4 Slot 1.4.1 Dock Options 1.4 " ] &&
    pass "the file holds exactly the tree on the screen" || fail "the file's sections: $(sections | tr '\n' ' ')"
keep_file

# The root dock asked to close (no dock ever has the keyboard for Alt+F4:
# another program sends the close, as a task manager does) ends the program,
# as Exit Tarnwick does.
wine "$WINCTL" close "$(title_of 1)"
wait_exit "$DOCK_PID" && [ "$ENDED_WITH" = 0 ] && pass "the root dock asked to close ends the program with 0" ||
    fail "the program after the close: ${ENDED_WITH:-running}"
DOCK_PID=""
[ "$(section "Slot 1.4" | tr '\n' ' ')" = "$(tr -d '\r' <"$INI.before" | awk '/^\[Slot 1.4\]/ { i = 1; next } /^\[/ { i = 0 } i' | tr '\n' ' ')" ] &&
    [ "$(key "Global 1" AlwaysOnTop)" = Yes ] && pass "and leaves the file as it was" || fail "the close changed the tree"

restart_dock || { fail "the dock did not start again"; end_journey; }
has_exstyle 1 $((TOPMOST | TOOLWINDOW)) && has_exstyle 1.4 $((TOPMOST | TOOLWINDOW)) &&
    pass "after the restart the dock and the moved sub-dock are topmost tool windows" ||
    fail "after the restart: $(wine "$WINCTL" exstyle "$(title_of 1)"), $(wine "$WINCTL" exstyle "$(title_of 1.4)")"
click_at "$(slot_x 4)" "$(slot_y)"
wait_for 'shown 1.4' && pass "and the moved sub-dock opens there" || fail "after the restart 1.4 does not open"
end_journey
