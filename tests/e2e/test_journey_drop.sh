#!/bin/bash
# Journey: filling slots by dropping files from a real file manager (pcmanfm)
# onto the dock, as a user drags them. A program dropped on an empty slot
# fills it; two documents dropped on an empty slot fill it and the next empty
# one, skipping the program's slot; the two documents dropped on the
# program's slot start the program with their names; a double click on a
# document's slot opens it. The restart shows the same slots.
source "$(dirname "$0")/lib.sh"

need_file_manager

files="$SCRATCH/files"
files_win="$SCRATCH_WIN\\files"
mkdir -p "$files"
cp "$BUILD/probe.exe" "$files/Probe.exe"
echo "first" >"$files/b file.txt"
echo "second" >"$files/notes.txt"

write_ini "[Global 1]" "RootDockLeft=300" "RootDockTop=600" "MaxDockSize=5"
DOCK_LEFT=300
DOCK_TOP=600

end_journey() {
    stop_file_manager
    close_probes
    rm -rf "$SCRATCH" "$PROBE_LOG" "$INI" "$BUILD"/journey-drop*.png
    finish
}
start_journey_dock || { fail "the root dock did not appear"; end_journey; }
start_file_manager "$files" || { fail "the file manager did not appear"; end_journey; }
# Its icons, in name order (case aside): "b file.txt", "notes.txt", "Probe.exe".
b_file="${FM_ICON_X[0]} $FM_ICON_Y"
notes="${FM_ICON_X[1]} $FM_ICON_Y"
probe="${FM_ICON_X[2]} $FM_ICON_Y"

# The program onto the empty slot 2.
# shellcheck disable=SC2086
drag $probe "$(slot_x 2)" "$(slot_y)"
if wait_for '[ "$(key "Slot 1.2" AppName)" = "$files_win\\Probe.exe" ]'; then
    pass "a program dropped on an empty slot fills it"
else
    fail "the dropped program is not in slot 2: $(section "Slot 1.2" | tr '\n' ' ')"
fi
[ "$(key "Slot 1.2" RunTimeDir)" = "$files_win" ] && [ "$(key "Slot 1.2" StartState)" = 2 ] &&
    pass "it starts in its own folder, normally" || fail "slot 2: $(section "Slot 1.2" | tr '\n' ' ')"

# Both documents (a click, then a Ctrl+click) onto the empty slot 1: the
# second skips the program's slot 2 and lands in slot 3.
# shellcheck disable=SC2086
{ click_at $b_file; xdotool keydown ctrl; click_at $notes; xdotool keyup ctrl; }
# shellcheck disable=SC2086
drag $notes "$(slot_x 1)" "$(slot_y)"
if wait_for '[ -n "$(section "Slot 1.3")" ]'; then
    pass "two documents dropped on an empty slot fill it and the next empty one"
else
    fail "the second document did not reach slot 3"
fi
section "Slot 1.1" | grep -qix 'AppName=.*\\notepad\.exe' && section "Slot 1.3" | grep -qix 'AppName=.*\\notepad\.exe' &&
    pass "a document's slot starts the program associated with it" ||
    fail "the documents' program: $(key "Slot 1.1" AppName), $(key "Slot 1.3" AppName)"
# The name with a space is kept in quotes (and the file keeps the quotes in one more pair).
[ "$(key "Slot 1.1" CmdLine)" = "\"\"$files_win\\b file.txt\"\"" ] &&
    [ "$(key "Slot 1.3" CmdLine)" = "$files_win\\notes.txt" ] && pass "each document is its slot's command line" ||
    fail "command lines: $(key "Slot 1.1" CmdLine) / $(key "Slot 1.3" CmdLine)"
[ "$(key "Slot 1.2" AppName)" = "$files_win\\Probe.exe" ] && pass "the program's slot is left as it was" ||
    fail "the program's slot changed"
shot="$BUILD/journey-drop.png"
# The slots are written to the file before they are painted again: the
# screenshot waits until the three slots show pictures (or the time is up).
filled_shown() {
    snap "$shot"
    for slot in 1 2 3; do plain "$shot" $(($(cell_x "$slot") + 3)) 604 32 32 && return 1; done
    return 0
}
wait_for filled_shown 5
for slot in 1 2 3; do
    plain "$shot" $(($(cell_x "$slot") + 3)) 604 32 32 && fail "slot $slot shows no picture"
done
plain "$shot" "$(cell_x 4)" 601 38 38 && pass "the filled slots show pictures, the empty one none" ||
    fail "slot 4 is not empty on the screen"

# The two documents, still selected, onto the program's slot.
# shellcheck disable=SC2086
drag $notes "$(slot_x 2)" "$(slot_y)"
if wait_probe_start 1; then
    expected="\"$files_win\\Probe.exe\"  \"$files_win\\b file.txt\" \"$files_win\\notes.txt\" "
    [ "$(probe_last cmdline)" = "$expected" ] && pass "files dropped on a program's slot start it with their names" ||
        fail "the program got: $(probe_last cmdline)"
    [ "$(probe_last cwd)" = "$files_win" ] && pass "in the slot's folder" || fail "it started in $(probe_last cwd)"
else
    fail "files dropped on the program's slot did not start it"
fi
close_probes
wait_gone '^Tarnwick Probe$' || fail "the program did not close"
[ "$(key "Slot 1.2" CmdLine)" = "" ] && pass "the slot's own command line stays empty" ||
    fail "the drop changed the slot's command line"

# A double click on the slot of notes.txt opens the document.
double_click_at "$(slot_x 3)" "$(slot_y)"
if editor=$(wait_window '^notes.* - Notepad$' 15); then
    pass "a double click on a document's slot opens it"
    wine "$WINCTL" close "$(xdotool getwindowname "$editor")"
    wait_gone '^notes.* - Notepad$' || fail "notepad did not close"
else
    fail "the document did not open"
fi

# The restart shows the same dock and leaves the file as it is.
restart_comparing 300 600 192 40 "$BUILD/journey-drop" || { fail "the dock did not start again"; end_journey; }
same_picture "$BUILD/journey-drop-before.png" "$BUILD/journey-drop-after.png" &&
    pass "after the restart the dock shows the same slots" || fail "the restarted dock looks different"
file_unchanged && pass "and the file is unchanged" || fail "the restart changed the file"
rm -f "$INI.before"
end_journey
