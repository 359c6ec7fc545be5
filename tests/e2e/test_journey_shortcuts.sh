#!/bin/bash
# Journey: what Windows users drop, dropped from a real file manager
# (pcmanfm). A shortcut to notepad with parameters and a working directory
# fills its slot from its target and starts notepad with them; a folder
# makes a slot that opens it; a dropped program is titled by its name, in the
# file and on the screen at once.
source "$(dirname "$0")/lib.sh"

need_file_manager

files="$SCRATCH/files"
files_win="$SCRATCH_WIN\\files"
mkdir -p "$files/Letters" "$SCRATCH/docs"
cp "$BUILD/probe.exe" "$files/Probe.exe"
echo "the plan" >"$SCRATCH/docs/plan.txt"
notepad='C:\windows\system32\notepad.exe'
# The shortcut opens plan.txt, a name that only its working directory makes whole, maximised.
wine "$BUILD/makelnk.exe" "$files_win\\Notes.lnk" "$notepad" plan.txt "$SCRATCH_WIN\\docs" 3 ||
    { fail "the shortcut could not be made"; finish; }

# Slot 4 holds a program titled "Probe" by hand: the reference for the dropped one's title.
write_ini "[Global 1]" "RootDockLeft=300" "RootDockTop=600" "MaxDockSize=5" "TitlesActive=Yes" "TitleTImer=200" \
    "[Slot 1.4]" "SlotType=Normal" "AppName=$notepad" "RunTimeDir=C:\\windows" "Title=Probe"
DOCK_LEFT=300
DOCK_TOP=600
end_journey() {
    stop_file_manager
    close_probes
    rm -rf "$SCRATCH" "$PROBE_LOG" "$INI" "$BUILD"/journey-shortcuts*.png
    finish
}
start_journey_dock || { fail "the root dock did not appear"; end_journey; }
start_file_manager "$files" || { fail "the file manager did not appear"; end_journey; }
# Its icons, in name order: Letters, Notes.lnk, Probe.exe.

drag_icon_to_slot 1 1
if wait_for '[ "$(key "Slot 1.1" AppName)" = "$notepad" ]'; then
    pass "a shortcut dropped on an empty slot fills it with its target"
else
    fail "slot 1 after the shortcut: $(section "Slot 1.1" | tr '\n' ' ')"
fi
[ "$(key "Slot 1.1" CmdLine)" = plan.txt ] && [ "$(key "Slot 1.1" RunTimeDir)" = "$SCRATCH_WIN\\docs" ] &&
    [ "$(key "Slot 1.1" StartState)" = 1 ] && [ "$(key "Slot 1.1" Title)" = Notes ] &&
    pass "with the shortcut's parameters, working directory, start state and name" ||
    fail "slot 1: $(section "Slot 1.1" | tr '\n' ' ')"
double_click_at "$(slot_x 1)" "$(slot_y)"
if editor=$(wait_window '^plan.* - Notepad$' 15); then
    pass "its slot starts notepad with the parameters, in the working directory"
    wine "$WINCTL" close "$(xdotool getwindowname "$editor")"
    wait_gone '^plan.* - Notepad$' || fail "notepad did not close"
else
    fail "notepad did not open plan.txt"
fi

drag_icon_to_slot 0 2
if wait_for '[ "$(key "Slot 1.2" AppName)" = "$files_win\\Letters" ]'; then
    pass "a folder dropped on an empty slot fills it"
else
    fail "slot 2 after the folder: $(section "Slot 1.2" | tr '\n' ' ')"
fi
[ "$(key "Slot 1.2" Title)" = Letters ] && key "Slot 1.2" IconFile | grep -qi 'shell32\.dll$' &&
    pass "titled by its name, with the folder's icon" || fail "slot 2: $(section "Slot 1.2" | tr '\n' ' ')"
double_click_at "$(slot_x 2)" "$(slot_y)"
if wait_window '^Letters$' 15 >/dev/null; then
    pass "its slot opens the folder in the file manager"
    wine "$WINCTL" close Letters
else
    fail "the folder did not open"
fi

drag_icon_to_slot 2 3
wait_for '[ "$(key "Slot 1.3" AppName)" = "$files_win\\Probe.exe" ]' || fail "the program is not in slot 3"
[ "$(key "Slot 1.3" Title)" = Probe ] && pass "a dropped program's title in the file is its name" ||
    fail "its title in the file: $(key "Slot 1.3" Title)"
# On the screen at once: its title pop-up shows what the hand-titled slot's does.
popup() { wine "$WINCTL" class TarnwickTitleClass | tr -d '\r'; }
title_picture() {
    xdotool mousemove "$(slot_x "$1")" "$(slot_y)"
    wait_for '[ "$(popup | cut -d" " -f1,5)" = "$(($(slot_x '"$1"') + 10)) 1" ]' || return 1
    sleep 0.3
    local px py pw ph
    read -r px py pw ph _ <<<"$(popup)"
    snap "$BUILD/journey-shortcuts.png"
    crop "$BUILD/journey-shortcuts.png" "$px" "$py" "$pw" "$ph" "$2"
}
title_picture 3 "$BUILD/journey-shortcuts-dropped.png" && title_picture 4 "$BUILD/journey-shortcuts-reference.png" &&
    same_picture "$BUILD/journey-shortcuts-dropped.png" "$BUILD/journey-shortcuts-reference.png" &&
    pass "and on the screen, before any restart" || fail "the dropped program's title pop-up differs from \"Probe\""

# Over the title slot the files get the "no" cursor (test_journey_refused_drop
# looks at it): let go there, nothing is dropped and nothing changes.
keep_file
drag_icon_to_slot 2 0
wait_window '^Tarnwick Error$' 2 >/dev/null && fail "a message came for files let go over the title slot"
file_unchanged || fail "the refused drop changed the file"
rm -f "$INI.before"
end_journey
