#!/bin/bash
# Journey: a refused drop leaves nothing behind. A document with no
# association, dropped from a real file manager (pcmanfm) on an empty slot,
# is refused with a message and leaves the slot empty and the file without
# it; the program dropped on the same slot next starts with no parameters,
# and nothing of the refused file is saved.
source "$(dirname "$0")/lib.sh"

if ! command -v pcmanfm >/dev/null; then
    echo "SKIP: pcmanfm is not installed (tools/install-deps.sh installs it)"
    exit 77
fi

files="$SCRATCH/files"
files_win="$SCRATCH_WIN\\files"
mkdir -p "$files"
cp "$BUILD/probe.exe" "$files/probe.exe"
echo "data" >"$files/data.tnwzz"

write_ini "[Global 1]" "RootDockLeft=300" "RootDockTop=600" "MaxDockSize=4"
DOCK_LEFT=300
DOCK_TOP=600

xdg=$(mktemp -d "$BUILD/journey-xdg.XXXXXX")
mkdir -p "$xdg/config" "$xdg/cache" "$xdg/data" "$xdg/runtime"
chmod 700 "$xdg/runtime"
XDG_CONFIG_HOME="$xdg/config" XDG_CACHE_HOME="$xdg/cache" XDG_DATA_HOME="$xdg/data" XDG_RUNTIME_DIR="$xdg/runtime" \
    pcmanfm --no-desktop "$files" >/dev/null 2>&1 &
fm_pid=$!
end_journey() {
    kill "$fm_pid" 2>/dev/null
    wait "$fm_pid" 2>/dev/null
    close_probes
    rm -rf "$xdg" "$SCRATCH" "$PROBE_LOG" "$INI"
    finish
}
start_journey_dock || { fail "the root dock did not appear"; end_journey; }
fm=$(wait_window '^files$' 20) || { fail "the file manager did not appear"; end_journey; }
managed_desktop && xdotool windowmove "$fm" 0 0
sleep 1
# Its icons in its own order, folders first: the folder, the document, the program.
IFS=', x' read -r fm_x fm_y _ <<<"$(geometry "$fm")"
folder="$((fm_x + 207)) $((fm_y + 97))"
document="$((fm_x + 302)) $((fm_y + 97))"
program="$((fm_x + 396)) $((fm_y + 97))"
ERROR_BOX='Tarnwick Error'

for refused in document folder; do
    # shellcheck disable=SC2086
    drag ${!refused} "$(slot_x 1)" "$(slot_y)"
    if wait_window "^$ERROR_BOX\$" 10 >/dev/null; then
        text=$(wine "$WINCTL" text "$ERROR_BOX" | tr -d '\r')
        case $text in
        *"is not an executable or an associated file"*) pass "the $refused is refused with a message" ;;
        *) fail "the $refused's message: $text" ;;
        esac
        press_closing "$ERROR_BOX" IDOK || fail "the message did not close"
    else
        fail "the $refused was not refused"
    fi
    [ -z "$(section "Slot 1.1")" ] && pass "and leaves no section" || fail "slot 1: $(section "Slot 1.1" | tr '\n' ' ')"
done

# The program onto the same slot: it comes with nothing of the refused files.
# shellcheck disable=SC2086
drag $program "$(slot_x 1)" "$(slot_y)"
wait_for '[ "$(key "Slot 1.1" AppName)" = "$files_win\\probe.exe" ]' 10 && pass "the program dropped next fills the slot" ||
    fail "slot 1 after the program's drop: $(section "Slot 1.1" | tr '\n' ' ')"
[ "$(key "Slot 1.1" CmdLine)" = "" ] && pass "with no parameters" || fail "its parameters: $(key "Slot 1.1" CmdLine)"
grep -qi "tnwzz\|folder" "$INI" && fail "the file keeps a refused name" || pass "nothing of the refused files is saved"
double_click_at "$(slot_x 1)" "$(slot_y)"
if wait_probe_start 1; then
    [ "$(probe_last cmdline)" = "\"$files_win\\probe.exe\" " ] || [ "$(probe_last cmdline)" = "\"$files_win\\probe.exe\"" ] &&
        pass "it starts with no parameters" || fail "it started as $(probe_last cmdline)"
else
    fail "a double click did not start the program"
fi
end_journey
