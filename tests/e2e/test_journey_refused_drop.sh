#!/bin/bash
# Journey: what the dock cannot take, dragged from a real file manager
# (pcmanfm), gets the "no" cursor and leaves nothing behind; what it takes
# gets the copy cursor. A document no program opens gets "no" over an empty
# slot, and a program over the title slot: the cursor the file manager shows
# over the bare screen, where no window takes files. Let go there, nothing
# is dropped and the file is unchanged. The program over an empty slot gets
# another cursor and fills the slot; dropped with the document, the document
# is refused with a message that closes, the program fills a slot, and
# nothing of the refused file is saved.
source "$(dirname "$0")/lib.sh"

need_file_manager

files="$SCRATCH/files"
files_win="$SCRATCH_WIN\\files"
mkdir -p "$files"
cp "$BUILD/probe.exe" "$files/probe.exe"
echo "data" >"$files/data.tnwzz"

write_ini "[Global 1]" "RootDockLeft=300" "RootDockTop=600" "MaxDockSize=4"
DOCK_LEFT=300
DOCK_TOP=600
ERROR_BOX='Tarnwick Error'
# The bare screen: neither the file manager's window nor the dock.
BARE_X=800
BARE_Y=300

end_journey() {
    stop_file_manager
    close_probes
    rm -rf "$SCRATCH" "$PROBE_LOG" "$INI" "$INI.before"
    finish
}
start_journey_dock || { fail "the root dock did not appear"; end_journey; }
start_file_manager "$files" || { fail "the file manager did not appear"; end_journey; }
# Its icons, in name order: 0 the document, 1 the program.

keep_file
drag_hold "${FM_ICON_X[0]}" "$FM_ICON_Y" "$BARE_X" "$BARE_Y"
refused=$(cursor_shape)
drag_rest_at "$(slot_x 1)" "$(slot_y)"
over_empty=$(cursor_shape)
drag_let_go
[ -n "$refused" ] && [ "$over_empty" = "$refused" ] &&
    pass "a document no program opens gets the 'no' cursor over an empty slot" ||
    fail "the document's cursor over an empty slot: $over_empty; over the bare screen: $refused"
wait_window "^$ERROR_BOX\$" 2 >/dev/null && fail "a message came for a drop that was refused on the way"
file_unchanged && pass "let go there, it changes nothing" || fail "the file after the refused document: $(tr '\n' ' ' <"$INI")"

drag_hold "${FM_ICON_X[1]}" "$FM_ICON_Y" "$BARE_X" "$BARE_Y"
refused=$(cursor_shape)
drag_rest_at "$(slot_x 0)" "$(slot_y)"
over_title=$(cursor_shape)
drag_rest_at "$(slot_x 1)" "$(slot_y)"
over_empty=$(cursor_shape)
drag_rest_at "$(slot_x 0)" "$(slot_y)"
drag_let_go
[ "$over_title" = "$refused" ] && pass "a program gets the 'no' cursor over the title slot" ||
    fail "the program's cursor over the title slot: $over_title; over the bare screen: $refused"
[ -n "$over_empty" ] && [ "$over_empty" != "$refused" ] && pass "and another one over an empty slot" ||
    fail "the program's cursor over an empty slot is the 'no' cursor: $over_empty"
wait_window "^$ERROR_BOX\$" 2 >/dev/null && fail "a message came for the drag let go over the title slot"
file_unchanged && pass "let go over the title slot, it changes nothing" || fail "the file after the title slot: $(tr '\n' ' ' <"$INI")"

drag_icon_to_slot 1 1
wait_for '[ "$(key "Slot 1.1" AppName)" = "$files_win\\probe.exe" ]' 10 && pass "the program dropped on an empty slot fills it" ||
    fail "slot 1 after the program's drop: $(section "Slot 1.1" | tr '\n' ' ')"
[ "$(key "Slot 1.1" CmdLine)" = "" ] && pass "with no parameters" || fail "its parameters: $(key "Slot 1.1" CmdLine)"

# Both together onto slot 2: the program can fill a slot, so they are taken,
# and the document is refused as the drop is handled.
click_at "${FM_ICON_X[0]}" "$FM_ICON_Y"
xdotool keydown ctrl
click_at "${FM_ICON_X[1]}" "$FM_ICON_Y"
xdotool keyup ctrl
drag_icon_to_slot 1 2
if wait_window "^$ERROR_BOX\$" 10 >/dev/null; then
    text=$(wine "$WINCTL" text "$ERROR_BOX" | tr -d '\r')
    case $text in
    *"data.tnwzz"*"is not an executable or an associated file"*) pass "dropped with the program, the document is refused with a message" ;;
    *) fail "the document's message: $text" ;;
    esac
    press_closing "$ERROR_BOX" IDOK && pass "which closes" || fail "the message did not close"
else
    fail "the document dropped with the program was not refused"
fi
wait_for '[ "$(grep -ci "^AppName=.*probe.exe" "$INI")" = 2 ]' 10 && pass "the program dropped with it fills a slot" ||
    fail "the file after the two files' drop: $(tr '\n' ' ' <"$INI")"
grep -qi "tnwzz" "$INI" && fail "the file keeps the refused name" || pass "nothing of the refused file is saved"
[ "$(probe_starts)" = 0 ] || fail "a drop started the program"
double_click_at "$(slot_x 1)" "$(slot_y)"
if wait_probe_start 1; then
    case $(probe_last cmdline) in
    "\"$files_win\\probe.exe\"" | "\"$files_win\\probe.exe\" ") pass "it starts with no parameters" ;;
    *) fail "it started as $(probe_last cmdline)" ;;
    esac
else
    fail "a double click did not start the program"
fi
end_journey
