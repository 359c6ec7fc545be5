#!/bin/bash
# Journey: mail arriving, and slot titles. The Mail slot watches a mail box
# file; when the file grows, the slot's picture changes, and a double click
# on it changes it back. The check runs every MailFreq minutes; a MailFreq of
# 0, which the file allows, makes it run as often as the system's timers
# tick, so the journey sees mail arrive at once. With titles on, the pointer
# resting on a slot shows its title beside the pointer until it leaves the
# docks. Exit Tarnwick stores the mail box's size: after the restart the mail
# already seen is not new.
source "$(dirname "$0")/lib.sh"

N='c:\windows\notepad.exe'
mailbox="$SCRATCH/mail.box"
: >"$mailbox"
write_ini "[Global 1]" "RootDockLeft=300" "RootDockTop=600" "MaxDockSize=4" \
    "TitlesActive=Yes" "TitleTImer=200" \
    "MailActive=Yes" "MailFreq=0" "MailSound=No" "MailPath=$SCRATCH_WIN\\mail.box" "MailBoxSize=0" \
    "[Slot 1.1]" "AppName=$N" "IconFile=$N" "Title=Notepad"
shot="$BUILD/journey-mail.png"
end_journey() {
    rm -rf "$INI" "$SCRATCH" "$BUILD"/journey-mail*.png
    finish
}
DOCK_LEFT=300
DOCK_TOP=600
away() { xdotool mousemove 600 300; }
# The mail slot's picture into $1.
mail_picture() {
    snap "$shot"
    crop "$shot" 339 601 38 38 "$1"
}
# The title pop-up: "x y width height visible".
popup() { wine "$WINCTL" class TarnwickTitleClass | tr -d '\r'; }
popup_shown() { [ "$(popup | cut -d' ' -f5)" = 1 ]; }

start_journey_dock || { fail "the root dock did not appear"; end_journey; }
away
mail_picture "$BUILD/journey-mail-none.png"
sleep 0.5
mail_picture "$BUILD/journey-mail-now.png"
same_picture "$BUILD/journey-mail-none.png" "$BUILD/journey-mail-now.png" &&
    pass "with the mail box as it was, the Mail slot stays as it is" || fail "the Mail slot changed with no new mail"

echo "From: someone" >>"$mailbox"
new_mail='mail_picture "$BUILD/journey-mail-now.png"; ! same_picture "$BUILD/journey-mail-none.png" "$BUILD/journey-mail-now.png"'
wait_for "$new_mail" && pass "mail arriving changes the Mail slot's picture" || fail "the Mail slot shows no new mail"
cp "$BUILD/journey-mail-now.png" "$BUILD/journey-mail-new.png"

double_click_at "$(slot_x 1)" "$(slot_y)"
away
wait_for '! popup_shown' || fail "the title pop-up stays after the pointer left"
mail_picture "$BUILD/journey-mail-now.png"
same_picture "$BUILD/journey-mail-none.png" "$BUILD/journey-mail-now.png" &&
    pass "a double click on the Mail slot clears the new mail" || fail "the double click did not clear the new mail"

echo "From: someone else" >>"$mailbox"
wait_for "$new_mail" && same_picture "$BUILD/journey-mail-new.png" "$BUILD/journey-mail-now.png" &&
    pass "more mail shows again" || fail "the second mail does not show"
double_click_at "$(slot_x 1)" "$(slot_y)"
away

# Titles: the pointer rests on notepad's slot.
xdotool mousemove "$(slot_x 2)" "$(slot_y)"
if wait_for 'popup_shown && [ "$(popup | cut -d" " -f1-2)" = "$(($(slot_x 2) + 10)) $(($(slot_y) + 10))" ]'; then
    pass "resting on a slot shows its title 10 pixels right of and below the pointer"
    read -r px py pw ph _ <<<"$(popup)"
    snap "$shot"
    # Black text (smoothed, so greys too) on white inside a thin border.
    colours=$(convert "$shot" -crop "$((pw - 2))x$((ph - 2))+$((px + 1))+$((py + 1))" +repage -unique-colors txt:- |
        awk 'NR > 1 { print $3 }' | tr '\n' ' ')
    [[ " $colours" == *" #000000 "* && " $colours" == *" #FFFFFF "* ]] && pass "it shows text, black on white" ||
        fail "the pop-up shows $colours"
    notepad_width=$pw
else
    fail "no title pop-up beside the pointer: $(popup)"
fi
xdotool mousemove "$(slot_x 3)" "$(slot_y)"
wait_for 'popup_shown && [ "$(popup | cut -d" " -f1)" = "$(($(slot_x 3) + 10))" ]' &&
    [ "$(popup | cut -d' ' -f3)" -gt "${notepad_width:-999}" ] &&
    pass "on the empty slot it shows the longer \"Empty Slot\"" || fail "on the empty slot: $(popup)"
away
wait_for '! popup_shown' && pass "the title goes when the pointer leaves the dock" || fail "the title stays: $(popup)"

# Exit Tarnwick; the mail box's size goes into the file.
exit_from_about "$(slot_x 0)" "$(slot_y)" && pass "Exit Tarnwick ends the program with 0" || fail "Exit Tarnwick"
[ "$(key "Global 1" MailBoxSize)" = "$(stat -c %s "$mailbox")" ] && pass "the exit stores the mail box's size" ||
    fail "the file says MailBoxSize=$(key "Global 1" MailBoxSize), the mail box holds $(stat -c %s "$mailbox")"
start_journey_dock || { fail "the dock did not start again"; end_journey; }
away
sleep 0.5
mail_picture "$BUILD/journey-mail-now.png"
same_picture "$BUILD/journey-mail-none.png" "$BUILD/journey-mail-now.png" &&
    pass "after the restart the mail already seen is not new" || fail "after the restart the Mail slot shows new mail"
xdotool mousemove "$(slot_x 2)" "$(slot_y)"
wait_for 'popup_shown && [ "$(popup | cut -d" " -f3)" = "$notepad_width" ]' && pass "and titles are still on" ||
    fail "after the restart no title shows: $(popup)"
away
end_journey
