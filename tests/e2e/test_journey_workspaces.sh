#!/bin/bash
# Journey: the dock as a citizen of the desktop, with notepad as the program
# in use. A click on a sub-dock leaves notepad the keyboard; the dock and its
# open sub-dock are on every workspace, also after a dialog opened from the
# sub-dock (which gives the keyboard back to notepad) and after the hot key
# gave the docks the keys and Esc gave them back; the dialog opens beside the
# docks; the title pop-up lies above the sub-dock it covers. On a bare X
# server there are no workspaces: the rest holds there too, but for the hot
# key after a dialog: a dialog closing on a bare X server leaves the X focus
# on the root window, and a click on notepad, which Windows already has in
# front, does not take it back (the keyboard journey shows the hot key there). Under a window manager the X
# focus after a dialog or a workspace switch is the window manager's choice
# (IceWM may keep it on a window of its own): the journey clicks notepad
# before the hot key, as a user does.
source "$(dirname "$0")/lib.sh"

write_ini "[Global 1]" "RootDockLeft=200" "RootDockTop=200" "MaxDockSize=4" "TitlesActive=Yes" \
    "[Slot 1.2]" "SlotType=SubDock" "Title=Tools" \
    "[Dock Options 1.2]" "SlotCount=3"
keep_file
DOCK_LEFT=200
DOCK_TOP=200
NOTEPAD='Untitled - Notepad'
# Sub-dock 1.2 opens below root slot 2: the centre of its slot $1.
sub_x=$(slot_x 2)
sub_y() { echo $((DOCK_TOP + 38 + 1 + $1 * 38 + 19)); }
end_journey() {
    wine "$WINCTL" close "$NOTEPAD" >/dev/null 2>&1
    finish
}
foreground() { wine "$WINCTL" foreground | tr -d '\r'; }
# 0 when the X screen shows dock $1.
on_x_screen() { xdotool search --onlyvisible --name "^Tarnwick v3\\.0 \\(16 Bit\\) \\[${1//./\\.}\\]\$" >/dev/null; }
# The title pop-up as "x y width height visible".
title_popup() { wine "$WINCTL" class TarnwickTitleClass | tr -d '\r'; }
# 0 when notepad is in front, for Windows and for X.
notepad_has_keyboard() {
    [ "$(foreground)" = "$NOTEPAD" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$NOTEPAD_X" ]
}
# With a window manager: on workspace 2, the docks are there and notepad is
# not; then back on workspace 1. $1 says after what.
docks_on_every_workspace() {
    managed_desktop || return 0
    wmctrl -s 1
    if ! wait_for '! xdotool search --onlyvisible --name "^$NOTEPAD\$" >/dev/null'; then
        fail "the workspace did not change ($1)"
    elif on_x_screen 1 && on_x_screen 1.2; then
        pass "the dock and its open sub-dock are on the second workspace $1"
    else
        fail "on the second workspace $1: root $(on_x_screen 1 && echo shown || echo gone), sub-dock $(on_x_screen 1.2 && echo shown || echo gone)"
    fi
    wmctrl -s 0
    wait_for 'xdotool search --onlyvisible --name "^$NOTEPAD\$" >/dev/null' || fail "back on the first workspace notepad is gone"
    sleep 0.3
}

start_journey_dock || { fail "the root dock did not appear"; end_journey; }
wine notepad >/dev/null 2>&1 &
NOTEPAD_X=$(wait_window "^$NOTEPAD\$" 15) || { fail "notepad did not start"; end_journey; }
xdotool windowmove "$NOTEPAD_X" 500 420
click_window "$NOTEPAD_X"
wait_for 'notepad_has_keyboard' 10 || { fail "notepad is not in front: '$(foreground)'"; end_journey; }

# A click opens the sub-dock, one on its slot leaves the keyboard with notepad.
click_at "$sub_x" "$(slot_y)"
wait_for 'shown 1.2' || fail "sub-dock 1.2 did not open"
click_at "$sub_x" "$(sub_y 1)"
click_at "$(slot_x 1)" "$(slot_y)"
wait_for 'notepad_has_keyboard' 2 && pass "clicks on the dock and its sub-dock leave notepad the keyboard" ||
    fail "after the clicks '$(foreground)' is in front, X focus on $(xdotool getwindowfocus)"
docks_on_every_workspace "after clicks"

# A dialog opened from the sub-dock gives the keyboard back to notepad.
click_at "$sub_x" "$(sub_y 1)" 3
wait_window '^Application Options$' 10 >/dev/null || fail "a right click on the sub-dock's slot opened no dialog"
# Beside the docks, not over them: nothing of the dialog under a dock.
rect_of() { wine "$WINCTL" window "$(wine "$WINCTL" handle "$1" | tr -d '\r')" | tr -d '\r' | cut -d" " -f1-4; }
apart() {
    local ax ay aw ah bx by bw bh
    read -r ax ay aw ah <<<"$1"
    read -r bx by bw bh <<<"$2"
    [ $((ax + aw)) -le "$bx" ] || [ $((bx + bw)) -le "$ax" ] || [ $((ay + ah)) -le "$by" ] || [ $((by + bh)) -le "$ay" ]
}
dialog_rect=$(rect_of "Application Options")
apart "$dialog_rect" "$(rect_of "$(title_of 1)")" && apart "$dialog_rect" "$(rect_of "$(title_of 1.2)")" &&
    pass "the dialog opens beside the docks, not over them" ||
    fail "the dialog at $dialog_rect lies over a dock ($(rect_of "$(title_of 1)"), $(rect_of "$(title_of 1.2)"))"
press_closing "Application Options" IDC_CANCEL || fail "Cancel did not close the dialog"
wait_for '[ "$(foreground)" = "$NOTEPAD" ]' 5 && pass "the dialog gives the activation back to notepad, not to the sub-dock" ||
    fail "after the dialog '$(foreground)' is in front"
shown 1.2 || click_at "$sub_x" "$(slot_y)"
wait_for 'shown 1.2' || fail "sub-dock 1.2 did not open again"
docks_on_every_workspace "after a dialog from the sub-dock"

# The hot key gives the docks the keys (the title of the focused slot shows),
# Esc gives them back; notepad stays in front throughout.
if managed_desktop; then
    click_window "$NOTEPAD_X"
    xdotool mousemove 900 100
    sleep 0.5
    xdotool key ctrl+alt+Insert
    wait_for '[ "$(title_popup | cut -d" " -f5)" = 1 ]' 5 && pass "the default hot key reaches the dock" ||
        fail "the hot key showed no focused slot's title: $(title_popup)"
    xdotool key Escape
    sleep 0.3
    xdotool key Escape
    wait_for '[ "$(title_popup | cut -d" " -f5)" = 0 ]' 5 && pass "Esc gives the keys back" ||
        fail "after Esc the title is still shown: $(title_popup)"
    notepad_has_keyboard && pass "and notepad kept the keyboard" || fail "after the hot key '$(foreground)' is in front"
    shown 1.2 || click_at "$sub_x" "$(slot_y)"
    docks_on_every_workspace "after the hot key"
fi

# The title pop-up of a sub-dock's slot, which lies partly over the sub-dock,
# is above it.
shown 1.2 || click_at "$sub_x" "$(slot_y)"
xdotool mousemove "$sub_x" "$(sub_y 0)"
sub_handle=$(wine "$WINCTL" handle "$(title_of 1.2)" | tr -d '\r')
if wait_for '[ "$(title_popup | cut -d" " -f5)" = 1 ]' 5; then
    read -r tx ty _ _ _ <<<"$(title_popup)"
    at=$(wine "$WINCTL" at $((tx + 3)) $((ty + 3)) | tr -d '\r')
    [ "$tx" -lt $((sub_x + 19)) ] && [ "$ty" -lt $((DOCK_TOP + 38 + 3 * 38)) ] && [ "$at" != "$sub_handle" ] &&
        [ "$at" != "$(wine "$WINCTL" handle "$(title_of 1)" | tr -d '\r')" ] &&
        pass "the title pop-up is above the sub-dock it covers" ||
        fail "the title pop-up at $(title_popup) is under $at (the sub-dock is $sub_handle)"
else
    fail "no title pop-up over the sub-dock's slot"
fi
file_unchanged || fail "the journey changed the file"
end_journey
