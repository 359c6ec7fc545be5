#!/bin/bash
# Journey: arranging the dock. The title slot dragged moves the dock; in the
# Main Options dialog (a right click on the title slot) the user turns it
# vertical, makes the slots larger with the scale arrows and the dock longer
# with the slot count arrows, and ticks the Exit Windows and Mail Checker
# slots ("Clock" cannot be ticked); OK. The dock shows the new shape at once;
# the built-in slots appear at the next start, before the ordinary slots,
# which move along by two places.
source "$(dirname "$0")/lib.sh"
DIALOG="Tarnwick Main Options"

N='c:\windows\notepad.exe'
R='c:\windows\regedit.exe'
write_ini "[Global 1]" "Position=Horizontal" "RootDockLeft=200" "RootDockTop=200" "MaxDockSize=6" \
    "[Dock Options 1]" "SlotCount=4" \
    "[Slot 1.1]" "AppName=$N" "IconFile=$N" \
    "[Slot 1.2]" "AppName=$R" "IconFile=$R"
shot="$BUILD/journey-options.png"
end_journey() {
    rm -f "$INI" "$INI.before" "$BUILD"/journey-options*.png
    finish
}
# Clicks the dialog's control $1, $2 pixels right and $3 down of its centre.
click_in_dialog() {
    local x y
    read -r x y <<<"$(control_centre "$DIALOG" "$1")" || return 1
    click_at $((x + ${2:-0})) $((y + ${3:-0}))
}

start_journey_dock || { fail "the root dock did not appear"; end_journey; }
[ "$(geometry "$ROOT")" = "200,200 154x40" ] || fail "the dock starts at $(geometry "$ROOT")"

# The title slot 100 left and 100 up.
drag "$(slot_x 0)" "$(slot_y)" 120 120
wait_geometry "$ROOT" "100,100 154x40" && pass "the dock dragged by its title slot lands where it is let go" ||
    fail "the dock is at $(geometry "$ROOT")"

click_at 120 120 3
wait_window "^$DIALOG\$" 10 >/dev/null || { fail "a right click on the title slot did not open the Main Options"; end_journey; }
pass "a right click on the title slot opens the Main Options"
sleep 0.3
click_in_dialog IDC_MAIN_VERTICAL
wait_geometry "$ROOT" "100,100 40x154" && pass "Vertical turns the dock at once" ||
    fail "after Vertical the dock is $(geometry "$ROOT")"
# The right arrow of the scale, four times: 38 to 42 pixels a slot.
for _ in 1 2 3 4; do click_in_dialog IDC_MAIN_SCALE_ARROWS 8; done
wait_geometry "$ROOT" "100,100 44x170" && pass "the scale arrow makes the slots larger" ||
    fail "after four steps of the scale the dock is $(geometry "$ROOT")"
# The upper arrow of the slot count: one slot more.
click_in_dialog IDC_MAIN_COUNT_ARROWS 0 -5
wait_geometry "$ROOT" "100,100 44x212" && pass "the slot count arrow makes the dock longer" ||
    fail "after the slot count arrow the dock is $(geometry "$ROOT")"
click_in_dialog IDC_MAIN_WINEXIT
click_in_dialog IDC_MAIN_MAILCHECK
click_in_dialog IDC_MAIN_CLOCK
click_in_dialog IDC_OK
wait_gone "^$DIALOG\$" && pass "OK closes the dialog" || fail "OK did not close the dialog"

global() { key "Global 1" "$1"; }
[ "$(global Position)" = Vertical ] && [ "$(global SlotScale)" = 42 ] && [ "$(key "Dock Options 1" SlotCount)" = 5 ] &&
    pass "the file holds the orientation, the scale and the length" ||
    fail "the file holds $(global Position), scale $(global SlotScale), $(key "Dock Options 1" SlotCount) slots"
[ "$(global RootDockLeft),$(global RootDockTop)" = "100,100" ] && pass "and the dock's place" ||
    fail "the file places the dock at $(global RootDockLeft),$(global RootDockTop)"
[ "$(global WinExitActive)$(global MailActive)" = YesYes ] && pass "and the two built-in slots ticked" ||
    fail "the file says WinExitActive=$(global WinExitActive), MailActive=$(global MailActive)"
[ "$(global ClockActive)" = No ] && pass "the Clock box cannot be ticked" || fail "ClockActive=$(global ClockActive)"

# Until the next start the dock shows the slots it had, larger.
snap "$shot"
crop "$shot" 101 101 42 42 "$BUILD/journey-options-title42.png"
crop "$shot" 101 143 42 42 "$BUILD/journey-options-notepad42.png"
crop "$shot" 101 185 42 42 "$BUILD/journey-options-regedit42.png"
same_picture "$BUILD/journey-options-notepad42.png" "$BUILD/journey-options-regedit42.png" &&
    fail "notepad and regedit look the same"
plain "$shot" 101 227 42 84 && pass "the slots stay where they were until the next start" ||
    fail "something shows in the last two slots"

keep_file
restart_dock || { fail "the dock did not start again"; end_journey; }
[ "$(geometry "$ROOT")" = "100,100 44x212" ] && pass "after the restart the dock is where it was, vertical, 5 large slots" ||
    fail "after the restart the dock is at $(geometry "$ROOT")"
snap "$shot"
for i in 0 1 2 3 4; do crop "$shot" 101 $((101 + i * 42)) 42 42 "$BUILD/journey-options-after$i.png"; done
same_picture "$BUILD/journey-options-title42.png" "$BUILD/journey-options-after0.png" &&
    same_picture "$BUILD/journey-options-notepad42.png" "$BUILD/journey-options-after3.png" &&
    same_picture "$BUILD/journey-options-regedit42.png" "$BUILD/journey-options-after4.png" &&
    pass "the title slot stays first and notepad and regedit moved two places along" ||
    fail "the restarted dock does not show title, ?, ?, notepad, regedit"
! plain "$shot" 104 146 36 36 && ! plain "$shot" 104 188 36 36 &&
    ! same_picture "$BUILD/journey-options-after1.png" "$BUILD/journey-options-after2.png" &&
    ! same_picture "$BUILD/journey-options-after1.png" "$BUILD/journey-options-notepad42.png" &&
    pass "the Exit Windows and Mail slots show in the two places between" ||
    fail "the two built-in slots do not show"
file_unchanged && pass "the restart leaves the file alone" || fail "the restart changed the file"
end_journey
