#!/bin/bash
# Saves that meet a hostile disk, through the real program and real drags:
# a folder that cannot be written (the file is written in place), a file
# that is a symbolic link (it stays one, its target changes), a read-only
# file (one message naming it and the reason; the changes wait for the next
# save that works), a read-only file in a Windows directory that cannot be
# written (the configuration moves to the user's application data folder,
# which is said once), and a full small file system (one message; once there
# is room the next save writes the whole state). After each: a restart shows exactly the
# last state. Needs root (chattr, mount); skips with the reason otherwise.
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" = 0 ] || { echo "SKIP: needs root for chattr and mount"; exit 77; }
WORK=$(mktemp -d)
APPDATA_DIR=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')" 2>/dev/null)/Tarnwick
MOUNTED=""
cleanup() {
    chattr -i "$WINDIR" "$WORK/locked" 2>/dev/null
    chmod u+w "$INI" 2>/dev/null
    [ -n "$MOUNTED" ] && umount "$MOUNTED" 2>/dev/null
    rm -rf "$APPDATA_DIR" "$WORK" "$INI"
    # And the test's own desktop (tests/e2e/lib.sh).
    desktop_down
}
trap cleanup EXIT
rm -rf "$APPDATA_DIR"
touch "$WORK/probe" && chattr +i "$WORK/probe" 2>/dev/null || { echo "SKIP: chattr +i is not supported here"; exit 77; }
chattr -i "$WORK/probe"

grey() { [ "$1" = "srgb(192,192,192)" ] || [ "$1" = "silver" ]; }

# The starting file: notepad at 1, regedit at 2, a sub-dock tree at 3, and
# lines of our own (a comment, blank lines, spacing) that must survive; $1
# more comment lines make it bigger.
start_file() {
    local pad=${1:-0} i
    {
        printf '%s\r\n' "; kept by hand" ""
        for i in $(seq "$pad"); do printf '; padding line %04d of the hand-made part\r\n' "$i"; done
        printf '%s\r\n' "[Global 1]" "RootDockLeft=200" "RootDockTop=200" "MaxDockSize=6" "" \
            "[Slot 1.1]" "AppName=c:\\windows\\notepad.exe" "IconFile=c:\\windows\\notepad.exe" \
            "[Slot 1.2]" "AppName = c:\\windows\\regedit.exe" "IconFile=c:\\windows\\regedit.exe" \
            "[Slot 1.3]" "SlotType=SubDock" "Title=Tree" "[Dock Options 1.3]" "SlotCount=2" \
            "[Slot 1.3.1]" "AppName=c:\\windows\\notepad.exe"
    }
}

# Whether a file holds the state after the moves 1 -> 4 and 3 -> 1: the
# tree once, at 1, notepad at 4, and the hand-made comment.
file_has_last_state() {
    local f=$1
    tr -d '\r' <"$f" | grep -qx '\[Slot 1.4\]' &&
        tr -d '\r' <"$f" | grep -qx '\[Slot 1.1.1\]' &&
        ! tr -d '\r' <"$f" | grep -q '^\[Slot 1.3' &&
        ! tr -d '\r' <"$f" | grep -q '^\[Dock Options 1.3\]' &&
        [ "$(tr -d '\r' <"$f" | grep -c '^\[Slot 1.1\]')" = 1 ] &&
        tr -d '\r' <"$f" | grep -qx '; kept by hand'
}
# Waits up to 10 seconds for file $1 to hold that state, or for a file $1 to
# have a RootDockLeft= line when $2 is "place": a drag is over before the save
# it causes is, and on a busy machine that save ends a second or more later.
wait_saved() {
    local file=$1
    if [ "${2:-}" = place ]; then
        wait_for 'grep -q "^RootDockLeft=" "$file" 2>/dev/null' 10
    else
        wait_for 'file_has_last_state "$file"' 10
    fi
}

# Two moves: notepad 1 -> 4, then the tree 3 -> 1.
move_notepad() { drag "$(slot_x 1)" "$(slot_y)" "$(slot_x 4)" "$(slot_y)"; }
move_tree() { drag "$(slot_x 3)" "$(slot_y)" "$(slot_x 1)" "$(slot_y)"; }
# Moves the dock by its title slot (where it stands now), which saves its place.
move_dock_once() {
    local g x y
    g=$(geometry "$ROOT")
    x=${g%%,*}
    y=${g#*,}
    y=${y%% *}
    drag $((x + 20)) $((y + 20)) $((x + 120)) $((y + 80))
}
# One more move and back, which leaves the state as it was and saves it.
move_and_back() {
    drag "$(slot_x 4)" "$(slot_y)" "$(slot_x 5)" "$(slot_y)"
    drag "$(slot_x 5)" "$(slot_y)" "$(slot_x 4)" "$(slot_y)"
}

# After a restart the screen shows the last state: programs at 2 and 4, 3
# empty (1 is the tree); and the start leaves file $2 alone.
restart_shows_last_state() {
    local name=$1 shot="$BUILD/e2e-saves.png" before
    before=$(md5sum <"$2")
    restart_dock || { fail "$name: the dock did not come back"; return; }
    import -window root "$shot"
    local p2 p3 p4
    p2=$(convert "$shot" -format "%[pixel:p{$(slot_x 2),$(slot_y)}]" info:)
    p3=$(convert "$shot" -format "%[pixel:p{$(slot_x 3),$(slot_y)}]" info:)
    p4=$(convert "$shot" -format "%[pixel:p{$(slot_x 4),$(slot_y)}]" info:)
    rm -f "$shot"
    if ! grey "$p2" && grey "$p3" && ! grey "$p4"; then
        pass "$name: after a restart the dock shows the last state"
    else
        fail "$name: after a restart the dock shows $p2 $p3 $p4 at slots 2-4"
    fi
    [ "$(md5sum <"$2")" = "$before" ] && pass "$name: the start leaves the file alone" ||
        fail "$name: the start changed the file"
    stop_dock
}

# Waits for the message box titled $1 and takes its text into BOX_TEXT, then
# closes it; false, with BOX_TEXT empty, when none came. $2 names the case.
take_box() {
    BOX_TEXT=""
    wait_window "^$1\$" 15 >/dev/null || return 1
    BOX_TEXT=$(wine "$WINCTL" text "$1" | tr -d '\r')
    wine "$WINCTL" close "$1"
    wait_gone "^$1\$" || fail "$2: the message stays"
}
# Case $1: the message box titled $2 comes, and its text matches every
# extended pattern after them (case ignored); $3 says what that shows.
expect_box() {
    local name=$1 title=$2 shows=$3 pattern
    shift 3
    if ! take_box "$title" "$name"; then
        fail "$name: no message (windows: $(xdotool search --name Tarnwick getwindowname %@ 2>/dev/null | tr '\n' ','))"
        return
    fi
    for pattern in "$@"; do
        echo "$BOX_TEXT" | grep -qiE "$pattern" || { fail "$name: the message says: $BOX_TEXT"; return; }
    done
    pass "$name: the message names $shows"
}
# No message box of ours is up (within $1 seconds).
no_box() { ! wait_window '^Tarnwick (Error|Information)$' "${1:-2}" >/dev/null; }

# --- A folder that cannot be written, with a file in it that can: the file
# is written in place. (The folder is the one the configuration file links
# into: the prefix's Windows directory is shared with tests running alongside.)
mkdir -p "$WORK/locked"
start_file >"$WORK/locked/Tarnwk16.ini"
ln -sf "$WORK/locked/Tarnwk16.ini" "$INI"
start_journey_dock || fail "unwritable folder: the dock did not start"
chattr +i "$WORK/locked"
touch "$WORK/locked/new" 2>/dev/null && fail "unwritable folder: the folder can still be written"
move_notepad
move_tree
# (Waited for while the folder still cannot be written, so the save is the one in place.)
wait_saved "$WORK/locked/Tarnwk16.ini" && pass "unwritable folder: the file was written in place" ||
    fail "unwritable folder: the file does not hold the moves"
chattr -i "$WORK/locked"
no_box 1 && pass "unwritable folder: no message" || fail "unwritable folder: a message came"
ls "$WORK"/locked/*.tmp >/dev/null 2>&1 && fail "unwritable folder: a temporary file is left"
stop_dock
restart_shows_last_state "unwritable folder" "$WORK/locked/Tarnwk16.ini"
rm -f "$INI"

# --- A symbolic link: it stays a link, and its target holds the state.
start_file >"$WORK/target.ini"
ln -sf "$WORK/target.ini" "$INI"
start_journey_dock || fail "link: the dock did not start"
move_notepad
move_tree
wait_saved "$WORK/target.ini" && pass "link: its target holds the moves" || fail "link: the target does not hold the moves"
no_box 1 && pass "link: no message" || fail "link: a message came"
[ -L "$INI" ] && [ "$(readlink "$INI")" = "$WORK/target.ini" ] && pass "link: the file is still the link" ||
    fail "link: the link was replaced"
ls "$WORK"/target.ini.*.tmp >/dev/null 2>&1 && fail "link: a temporary file is left"
stop_dock
restart_shows_last_state "link" "$WORK/target.ini"
rm -f "$INI"

# --- A symbolic link to a file that does not exist yet: the first save makes
# the file it names, and the link stays a link.
rm -f "$WORK/made.ini"
ln -sf "$WORK/made.ini" "$INI"
start_journey_dock || fail "dangling link: the dock did not start"
move_dock_once
# The target is made empty first and then replaced whole: only once it holds
# the move is the save over, and the link looked at after it.
wait_saved "$WORK/made.ini" place && pass "dangling link: its target was made and holds the move" ||
    fail "dangling link: no target holding the move"
[ -L "$INI" ] && [ "$(readlink "$INI")" = "$WORK/made.ini" ] && pass "dangling link: the file is still the link" ||
    fail "dangling link: the link was replaced"
stop_dock
rm -f "$INI"

# --- A read-only file: one message naming it and the reason; the changes
# wait, and once it can be written the next save writes them all.
start_file >"$INI"
chmod a-w "$INI"
cp "$INI" "$WORK/readonly-before.ini"
start_journey_dock || fail "read-only: the dock did not start"
move_notepad
expect_box "read-only" "Tarnwick Error" "the file and the reason" 'C:\\windows\\Tarnwk16\.ini' 'denied'
move_tree
no_box 2 && pass "read-only: said once" || fail "read-only: a second message came"
cmp -s "$INI" "$WORK/readonly-before.ini" && pass "read-only: the file is left as it was" || fail "read-only: the file changed"
chmod u+w "$INI"
move_and_back
no_box 1 || fail "read-only: a message after it became writable"
wait_saved "$INI" && pass "read-only: the good save holds every move, the tree once" ||
    fail "read-only: the file after the good save does not hold the last state"
[ -e "$APPDATA_DIR" ] && fail "read-only: the file moved to the user's folder"
stop_dock
restart_shows_last_state "read-only" "$INI"
rm -f "$INI"

# --- Neither the file nor the Windows directory can be written (a standard
# user's lot on Windows 7 and later): the configuration moves to the user's
# own folder, which is said once; later saves and starts use it there.
start_file >"$INI"
chmod a-w "$INI"
cp "$INI" "$WORK/readonly-before.ini"
start_journey_dock || fail "user folder: the dock did not start"
chattr +i "$WINDIR"
move_notepad
expect_box "user folder" "Tarnwick Information" "both places" 'C:\\windows\\Tarnwk16\.ini' 'Tarnwick\\Tarnwk16\.ini'
move_tree
chattr -i "$WINDIR"
no_box 2 && pass "user folder: said once" || fail "user folder: a second message came"
cmp -s "$INI" "$WORK/readonly-before.ini" && pass "user folder: the Windows directory's file is left as it was" ||
    fail "user folder: the Windows directory's file changed"
wait_saved "$APPDATA_DIR/Tarnwk16.ini" && pass "user folder: the user's copy holds every move" ||
    fail "user folder: the user's copy does not hold the moves"
stop_dock
restart_shows_last_state "user folder" "$APPDATA_DIR/Tarnwk16.ini"
chmod u+w "$INI"
rm -rf "$APPDATA_DIR" "$INI"

# --- No file yet, and a Windows directory that cannot be written (a
# standard user's first run): the first change, the one that found it so,
# is kept at once in the user's own folder.
rm -f "$INI"
start_journey_dock || fail "first run: the dock did not start"
chattr +i "$WINDIR"
move_dock_once
expect_box "first run" "Tarnwick Information" "both places" 'C:\\windows\\Tarnwk16\.ini' 'Tarnwick\\Tarnwk16\.ini'
chattr -i "$WINDIR"
wait_saved "$APPDATA_DIR/Tarnwk16.ini" place && pass "first run: the user's copy holds the first change" ||
    fail "first run: the user's copy does not hold the first change ($(wc -c <"$APPDATA_DIR/Tarnwk16.ini" 2>/dev/null) bytes)"
[ ! -e "$INI" ] || fail "first run: a file was made in the Windows directory"
stop_dock
rm -rf "$APPDATA_DIR" "$INI"

# --- A full small file system: one message with the file and the reason,
# nothing lost, and the next save once there is room writes the whole state.
mkdir -p "$WORK/small"
if mount -t tmpfs -o size=64k tmpfs "$WORK/small" 2>/dev/null; then
    MOUNTED="$WORK/small"
    # Just under one page, so that any growth needs a page more.
    pad=0
    while [ "$(start_file $((pad + 1)) | wc -c)" -lt 4080 ]; do pad=$((pad + 1)); done
    start_file "$pad" >"$WORK/small/Tarnwk16.ini"
    cp "$WORK/small/Tarnwk16.ini" "$WORK/full-before.ini"
    ln -sf "$WORK/small/Tarnwk16.ini" "$INI"
    start_journey_dock || fail "full disk: the dock did not start"
    dd if=/dev/zero of="$WORK/small/fill" bs=4096 2>/dev/null
    move_notepad
    expect_box "full disk" "Tarnwick Error" "the file and the reason" 'Tarnwk16\.ini' 'space|disk|full'
    cmp -s "$WORK/small/Tarnwk16.ini" "$WORK/full-before.ini" && pass "full disk: the file is untouched" ||
        fail "full disk: the file changed"
    # Still full: a second failing save says nothing more.
    move_tree
    no_box 2 && pass "full disk: said once" || fail "full disk: a second message came"
    # Room again: the next save writes the whole state.
    rm -f "$WORK/small/fill"
    move_and_back
    no_box 1 || fail "full disk: a message after room was made"
    wait_saved "$WORK/small/Tarnwk16.ini" && pass "full disk: the good save holds every move, the tree once" ||
        fail "full disk: the file after the good save does not hold the last state"
    [ "$(grep -c 'padding line' "$WORK/small/Tarnwk16.ini")" = "$pad" ] && pass "full disk: the hand-made lines are kept" ||
        fail "full disk: hand-made lines were lost"
    [ -L "$INI" ] || fail "full disk: the link was replaced"
    stop_dock
    restart_shows_last_state "full disk" "$WORK/small/Tarnwk16.ini"
    rm -f "$INI"
else
    echo "note: cannot mount a small file system here; the full-disk case is skipped"
fi
# Nothing is left for the tests after this one: no user copy (which a later
# start would read instead of the Windows directory's file), no file.
stop_dock
rm -rf "$APPDATA_DIR"
[ ! -e "$APPDATA_DIR" ] && [ ! -e "$INI" ] && [ ! -L "$INI" ] || fail "something is left behind"
finish
