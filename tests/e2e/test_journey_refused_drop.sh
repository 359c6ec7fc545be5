#!/bin/bash
# Journey: a refused drop leaves nothing behind. A document with no
# association, dropped from a real file manager (pcmanfm) on an empty slot,
# is refused with a message and leaves the slot empty and the file without
# it; the program dropped on the same slot next starts with no parameters,
# and nothing of the refused file is saved.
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

end_journey() {
    stop_file_manager
    close_probes
    rm -rf "$SCRATCH" "$PROBE_LOG" "$INI"
    finish
}
start_journey_dock || { fail "the root dock did not appear"; end_journey; }
start_file_manager "$files" || { fail "the file manager did not appear"; end_journey; }
# Its icons, in name order: 0 the document, 1 the program.

drag_icon_to_slot 0 1
if wait_window "^$ERROR_BOX\$" 10 >/dev/null; then
    text=$(wine "$WINCTL" text "$ERROR_BOX" | tr -d '\r')
    case $text in
    *"is not an executable or an associated file"*) pass "the document is refused with a message" ;;
    *) fail "the document's message: $text" ;;
    esac
    press_closing "$ERROR_BOX" IDOK || fail "the message did not close"
else
    fail "the document was not refused"
fi
[ -z "$(section "Slot 1.1")" ] && pass "and leaves no section" || fail "slot 1: $(section "Slot 1.1" | tr '\n' ' ')"

# The program onto the same slot: it comes with nothing of the refused file.
drag_icon_to_slot 1 1
wait_for '[ "$(key "Slot 1.1" AppName)" = "$files_win\\probe.exe" ]' 10 && pass "the program dropped next fills the slot" ||
    fail "slot 1 after the program's drop: $(section "Slot 1.1" | tr '\n' ' ')"
[ "$(key "Slot 1.1" CmdLine)" = "" ] && pass "with no parameters" || fail "its parameters: $(key "Slot 1.1" CmdLine)"
grep -qi "tnwzz" "$INI" && fail "the file keeps the refused name" || pass "nothing of the refused file is saved"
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
