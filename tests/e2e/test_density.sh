#!/bin/bash
# A screen of 192 dots per inch (the check's session with TARNWICK_DPI=192):
# the file's SlotScale 38 is 38 pixels at 96 dpi, so the root dock's slots are
# 76 device pixels; a sub-dock pops out beside its slot at that size; the Main
# Options dialog opens at twice its 96-dpi size with its controls inside it;
# the pictures fill the larger slots, the title slot's the image made for
# its size; and OK writes the scale back as 38.
source "$(dirname "$0")/lib.sh"
DIALOG="Tarnwick Main Options"

if [ "${TARNWICK_DPI:-96}" != 192 ]; then
    echo "skipped: needs the session at 192 dpi (TARNWICK_DPI=192, as ./tarnwick check makes it)"
    exit 77
fi

write_ini "[Global 1]" "Position=Horizontal" "RootDockLeft=200" "RootDockTop=200" "SlotScale=38" "MaxDockSize=6" \
    "[Dock Options 1]" "SlotCount=5" \
    "[Slot 1.2]" "SlotType=SubDock" "Title=Tools" "[Dock Options 1.2]" "SlotCount=3"

start_journey_dock || { fail "the root dock did not appear"; finish; }
# Five slots of 76 and the one-pixel border: 382 x 78.
[ "$(geometry "$ROOT")" = "200,200 382x78" ] && pass "five slots of 76 device pixels: 382 x 78" ||
    fail "the root dock is $(geometry "$ROOT")"

# KEEP_SHOTS=directory keeps the screenshots there, to look at.
shots=${KEEP_SHOTS:-$BUILD}
shot="$shots/density-dock.png"
snap "$shot"
# The title slot's and the sub-dock slot's pictures are drawn over the whole
# 76-pixel slot: their far halves are not the plain grey of an empty slot.
for slot in 0 2; do
    left=$((201 + slot * 76))
    plain "$shot" $((left + 40)) 205 34 70 && fail "slot $slot is plain beyond 38 pixels" ||
        pass "slot $slot's picture fills the 76-pixel slot"
done
# The title slot's picture is the program's icon image made for 64 pixels,
# pixel for pixel, not the 32-pixel one doubled.
differing=$(reference_differences "$shot" $((201 + 6)) $((201 + 6)) tarnwick16 64)
[ "$differing" = 0 ] && pass "the title slot shows the program's 64-pixel image" ||
    fail "the title slot differs from the 64-pixel image in $differing pixels"
# The empty last slot stays plain grey at its full size.
plain "$shot" $((201 + 4 * 76)) 201 76 76 && pass "the empty slot is plain across 76 pixels" ||
    fail "the empty slot is not plain"

# Slot 1.2 (index 2) opens its sub-dock below it (the dock is in the upper
# half): 3 slots of 76 down, at the slot's left edge.
click_at $((201 + 2 * 76 + 38)) 239
sub=$(wait_window '^Tarnwick v3\.0 \(16 Bit\) \[1\.2\]$' 5) && wait_geometry "$sub" "352,276 78x230" &&
    pass "the sub-dock opens below its slot at 78 x 230" || fail "the sub-dock is $([ -n "$sub" ] && geometry "$sub")"
click_at $((201 + 2 * 76 + 38)) 239
wait_for 'shown 1.2 >/dev/null; [ $? = 1 ]' 5 || fail "the sub-dock did not close"

# The title slot's right click opens the Main Options, in dialog units of a
# font twice as large: at 96 dpi it is 211 x 179 units, 422 pixels across
# its client area; here at least 800.
xdotool mousemove 239 239 sleep 0.2 click 3
if dlg=$(wait_window "^$DIALOG\$" 10); then
    pass "a right click on the title slot opens the Main Options"
    sleep 0.5
    read -r w h <<<"$(geometry "$dlg" | sed 's/.* //; s/x/ /')"
    [ "$w" -ge 800 ] && [ "$h" -ge 600 ] && pass "the dialog is $w x $h at 192 dpi" || fail "the dialog is only $w x $h"
    snap "$shots/density-dialog.png"
    # Every control's centre lies inside the dialog's window.
    read -r dx dy <<<"$(geometry "$dlg" | sed 's/ .*//; s/,/ /')"
    inside=1
    for control in IDC_OK IDC_CANCEL IDC_MAIN_ABOUT IDC_MAIN_SCALE IDC_MAIN_TITLES; do
        read -r cx cy <<<"$(control_centre "$DIALOG" "$control")"
        [ -n "$cx" ] && [ "$cx" -gt "$dx" ] && [ "$cx" -lt $((dx + w)) ] && [ "$cy" -gt "$dy" ] && [ "$cy" -lt $((dy + h)) ] ||
            { inside=0; fail "$control is at ${cx:-?},${cy:-?}, outside $dx,$dy ${w}x$h"; }
    done
    [ "$inside" = 1 ] && pass "its controls lie inside it"
    press_closing "$DIALOG" IDC_OK || fail "OK did not close the dialog"
    wait_for '[ "$(key "Global 1" SlotScale)" = 38 ]' && pass "OK writes SlotScale=38, the 96-dpi scale" ||
        fail "the file holds SlotScale=$(key "Global 1" SlotScale)"
    [ "$(geometry "$ROOT")" = "200,200 382x78" ] && pass "the dock keeps its size" ||
        fail "after OK the dock is $(geometry "$ROOT")"
else
    fail "the Main Options did not open"
fi

[ -n "${KEEP_SHOTS:-}" ] || rm -f "$shot" "$shots/density-dialog.png"
finish
