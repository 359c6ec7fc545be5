#!/bin/bash
# Journey: a sub-dock three levels deep, from a file with lines of the user's
# own in it, dragged off the dock three times and brought back each time: by a
# click on the notice beside the dock, by Ctrl+Z after the hot key, and by
# Ctrl+Z after a restart (which removes what a killed save of the removals
# file left). Each time the file is again what it was, byte for byte, and the
# branch opens as before. Notepad has the keyboard: the hot key and Ctrl+Z
# reach the dock as hot keys while a Wine program has the X focus.
#
# Then once more, put back from Main Options' "Undo..." list. On a real
# desktop the Ctrl+Z parts are left out, to keep that run short (the keyboard
# journey shows the hot key there).
source "$(dirname "$0")/lib.sh"

N='c:\windows\notepad.exe'
R='c:\windows\regedit.exe'
write_ini "; my own dock" "[Global 1]" "RootDockLeft=200" "RootDockTop=100" "MaxDockSize=6" "" \
    "[Slot 1.1]" "AppName=$N" "IconFile=$N" \
    "  [ Slot 1.2 ]  " "SlotType=SubDock" "Title=Tools" " ; the tools I use" \
    "[Dock Options 1.2]" "SlotCount=3" \
    "[Slot 1.2.1]" "AppName=$N" "IconFile=$N" \
    "[Slot 1.2.2]" "SlotType=SubDock" "Title=Inner" \
    "[Dock Options 1.2.2]" "SlotCount=2" \
    "[Slot 1.2.2.1]" "SlotType=SubDock" "Title=Deepest" \
    "[Dock Options 1.2.2.1]" "SlotCount=2" \
    "[Slot 1.2.2.1.1]" "AppName=$R" "IconFile=$R" "Mine = kept " "" \
    "[Slot 1.3]" "AppName=$R" "IconFile=$R"
UNDO="$WINDIR/Tarnwk16.undo"
DOCK_LEFT=200
DOCK_TOP=100
end_journey() {
    wine "$WINCTL" close "$NOTEPAD" >/dev/null 2>&1
    rm -f "$INI" "$INI.before" "$UNDO" "$UNDO".*.tmp
    finish
}
foreground() { wine "$WINCTL" foreground | tr -d '\r'; }
NOTEPAD='Untitled - Notepad'
# The hot key, notepad keeping the activation.
hot_key() {
    xdotool key ctrl+alt+Insert
    sleep 0.5
    [ "$(foreground)" = "$NOTEPAD" ]
}
# "x y width height visible" of the notice, as Windows says.
notice() { wine "$WINCTL" class TarnwickNoticeClass | tr -d '\r'; }
notice_shown() { [ "$(notice | cut -d' ' -f5)" = 1 ]; }
# 2 from shown: there is no such dock.
gone() { shown "$1"; [ $? = 2 ]; }
# Drags the sub-dock's slot off every dock and waits for its branch to go.
drag_off() {
    drag "$(slot_x 2)" "$(slot_y)" 600 600
    wait_for 'gone 1.2 && gone 1.2.2 && gone 1.2.2.1 && ! sections | grep -q "1\.2"' 5
}
# Waits for the file to be what it was, and the branch to open as before:
# its slot opens 1.2, whose second slot opens 1.2.2.
back_as_before() {
    wait_for 'file_unchanged' 5 || return 1
    wait_for '! gone 1.2 && ! gone 1.2.2 && ! gone 1.2.2.1' 5 || return 1
    click_at "$(slot_x 2)" "$(slot_y)"
    wait_for 'shown 1.2' 5 || return 1
    # The vertical sub-dock opens below its slot.
    click_at "$(slot_x 2)" $((DOCK_TOP + 40 + 38 + 19))
    wait_for 'shown 1.2.2' 5 || return 1
    click_at "$(slot_x 2)" "$(slot_y)"
    wait_for '! shown 1.2 && ! shown 1.2.2' 5
}

start_journey_dock || { fail "the root dock did not appear"; end_journey; }
wine notepad >/dev/null 2>&1 &
NOTEPAD_X=$(wait_window "^$NOTEPAD\$" 15) || { fail "notepad did not start"; end_journey; }
# Below the dock and the drags' ends.
xdotool windowmove "$NOTEPAD_X" 500 640
click_window "$NOTEPAD_X"
keep_file

drag_off && pass "the sub-dock dragged off goes with every dock below it" ||
    fail "after the drag off: $(sections | tr '\n' ' ')"
wait_for notice_shown 3 && pass "a notice shows beside the dock" || fail "no notice: '$(notice)'"
read -r nx ny nw nh _ <<<"$(notice)"
[ "${nx:-0}" = $DOCK_LEFT ] && [ "${ny:-0}" -ge $((DOCK_TOP + 40)) ] && [ "${ny:-0}" -le $((DOCK_TOP + 50)) ] &&
    pass "it stands below the dock" || fail "the notice is at '$(notice)'"
[ "$(foreground)" != "Tarnwick Notice" ] && pass "it takes no activation" || fail "the notice is in front"
click_at $((nx + nw / 2)) $((ny + nh / 2))
back_as_before && pass "a click on the notice brings the branch back, the file byte for byte as it was" ||
    { fail "after the click on the notice: $(sections | tr '\n' ' ')"; diff <(tr -d '\r' <"$INI.before") <(tr -d '\r' <"$INI"); }
# The press that opened the sub-dock ended the notice of the undo.
notice_shown && fail "the notice stays after the next press" || pass "the next press ends the notice"

if ! managed_desktop; then
    drag_off || fail "the second drag off: $(sections | tr '\n' ' ')"
    hot_key || fail "the hot key took the foreground to '$(foreground)'"
    xdotool key ctrl+z
    back_as_before && pass "Ctrl+Z brings the branch back, byte for byte" ||
        { fail "after Ctrl+Z: $(sections | tr '\n' ' ')"; diff <(tr -d '\r' <"$INI.before") <(tr -d '\r' <"$INI"); }
fi

drag_off || fail "the third drag off: $(sections | tr '\n' ' ')"
[ -s "$UNDO" ] && pass "the removal is kept in a file beside the configuration" || fail "no $UNDO"
# What a save of it cut short by a kill would leave.
cp "$UNDO" "$UNDO.4000000.tmp"
restart_dock || { fail "the dock did not start again"; end_journey; }
gone 1.2 || fail "the removed branch came back with the restart"
[ ! -e "$UNDO.4000000.tmp" ] && pass "the start removes what a killed save of the removals left" ||
    fail "the leftover $UNDO.4000000.tmp is still there"
if ! managed_desktop; then
    hot_key || fail "the hot key after the restart took the foreground to '$(foreground)'"
    xdotool key ctrl+z
    back_as_before && pass "after a restart Ctrl+Z still brings it back, byte for byte" ||
        { fail "after the restart and Ctrl+Z: $(sections | tr '\n' ' ')"; diff <(tr -d '\r' <"$INI.before") <(tr -d '\r' <"$INI"); }
    drag_off || fail "the fourth drag off: $(sections | tr '\n' ' ')"
fi

# Main Options, "Undo...", the newest removal chosen: Put Back.
MAIN="Tarnwick Main Options"
LIST="Removed Slots"
click_at "$(slot_x 0)" "$(slot_y)" 3
if wait_window "^$MAIN\$" 10 >/dev/null && click_control "$MAIN" IDC_MAIN_REMOVALS && wait_window "^$LIST\$" 10 >/dev/null; then
    pass "Main Options' Undo... lists the removals"
    press_closing "$LIST" IDC_OK || fail "Put Back did not close the list"
    press_closing "$MAIN" IDC_CANCEL || fail "Cancel did not close the Main Options"
    back_as_before && pass "Put Back brings the branch back, byte for byte" ||
        { fail "after Put Back: $(sections | tr '\n' ' ')"; diff <(tr -d '\r' <"$INI.before") <(tr -d '\r' <"$INI"); }
else
    fail "the list of removals did not open from the Main Options"
fi
end_journey
