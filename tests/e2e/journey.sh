# Shared by the user journeys (tests/e2e/test_journey_*.sh): what a person does
# with the mouse and keyboard, and what they see on the screen. Sourced after
# lib.sh; every journey works in its own scratch folder under the prefix's C:.
WINCTL="$BUILD/winctl.exe"
SCRATCH="$WINEPREFIX/drive_c/journey"
SCRATCH_WIN='C:\journey'
rm -rf "$SCRATCH"
mkdir -p "$SCRATCH"

# Writes the configuration file from its lines, with the CR LF line ends of Windows.
write_ini() { printf '%s\r\n' "$@" >"$INI"; }

# The lines of a section of the file, CRs dropped; empty when it is not there.
section() {
    tr -d '\r' <"$INI" | awk -v name="[$1]" '/^\[/ { inside = ($0 == name); next } inside'
}
# The value of key $2 in section $1.
key() { section "$1" | sed -n "s/^$2=//p" | head -1; }
# The names of the sections of the file, one a line, in file order.
sections() { tr -d '\r' <"$INI" | sed -n 's/^\[\(.*\)\]$/\1/p'; }

# Waits up to $2 seconds (default 5) for the shell test $1 to hold; the test
# is evaluated here, so it must not use the caller's positional parameters.
wait_for() {
    local limit=${2:-5}
    for _ in $(seq $((limit * 10))); do
        eval "$1" && return 0
        sleep 0.1
    done
    eval "$1"
}

# An X window's place on the screen and size as "X,Y WIDTHxHEIGHT": for a
# window a window manager framed, the client area inside the frame.
geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x "," y " " w "x" h }'
}

# Starts the dock and waits until the root dock is on the screen at its final
# size (it is first shown at 1 x 1); its X id in ROOT.
start_journey_dock() {
    start_dock
    ROOT=$(wait_window "$ROOT_TITLE" 20) || return 1
    wait_for '[ "$(geometry "$ROOT" | sed "s/.* //")" != 1x1 ]' 5 || return 1
    # The first paint follows the placing.
    sleep 0.5
}

# Kills the dock and starts it again from the file as it is.
restart_dock() {
    stop_dock
    start_journey_dock
}

# Presses at a point, moves in steps to another, rests there and lets go.
drag() {
    local x0=$1 y0=$2 x1=$3 y1=$4 k
    xdotool mousemove "$x0" "$y0" sleep 0.3 mousedown 1 sleep 0.2
    for k in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((x0 + (x1 - x0) * k / 8)) $((y0 + (y1 - y0) * k / 8)) sleep 0.05
    done
    xdotool sleep 0.3 mouseup 1
    # Single clicks and presses more than half a second apart never merge.
    sleep 0.7
}
click_at() { xdotool mousemove "$1" "$2" sleep 0.3 click "${3:-1}"; sleep 0.7; }
double_click_at() { xdotool mousemove "$1" "$2" sleep 0.3 click --repeat 2 --delay 80 1; sleep 0.7; }

# The screen centre "x y" of control $2 of the window titled $1.
control_centre() { wine "$WINCTL" centre "$1" "$2" | tr -d '\r'; }
# Clicks control $2 of the window titled $1, once Windows has it (up to 5 s).
click_control() {
    local at=""
    for _ in $(seq 50); do
        at=$(control_centre "$1" "$2")
        [ -n "$at" ] && break
        sleep 0.1
    done
    [ -n "$at" ] || return 1
    # shellcheck disable=SC2086
    click_at $at
}
# Waits up to $2 seconds (default 5) until no window titled by pattern $1 is shown.
wait_gone() {
    for _ in $(seq $((${2:-5} * 10))); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}
# Waits up to 10 seconds for process $1 (a child of this shell) to end; its
# exit code in ENDED_WITH, empty when it did not end.
wait_exit() {
    ENDED_WITH=""
    for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$1" 2>/dev/null && return 1
    wait "$1"
    ENDED_WITH=$?
}

# Exit Tarnwick the way a user does: a double click on the title slot at $1 $2
# opens the About box, whose "Exit Tarnwick" ends the program. 0 when it
# ended with 0.
exit_from_about() {
    double_click_at "$1" "$2"
    wait_window '^Tarnwick$' 10 >/dev/null || { echo "the About box did not open"; return 1; }
    click_control "Tarnwick" 407
    wait_exit "$DOCK_PID" || { echo "Exit Tarnwick did not end the program"; return 1; }
    DOCK_PID=""
    [ "$ENDED_WITH" = 0 ] || { echo "the program ended with $ENDED_WITH"; return 1; }
}

# Takes a screenshot into $1.
snap() { import -window root "$1"; }
# The colour of pixel $2,$3 of screenshot $1, as "r,g,b".
pixel() {
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}
# Crops the rectangle x y width height of screenshot $1 into $6.
crop() { convert "$1" -crop "$4x$5+$2+$3" +repage "$6"; }
# 0 when two pictures are the same pixel for pixel.
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# 0 when the rectangle x y width height of screenshot $1 is all one colour.
plain() { [ "$(convert "$1" -crop "$4x$5+$2+$3" +repage -format %k info:)" = 1 ]; }

# The probe's log and what it says about its starts: the probe records every
# start (command line, window, show command) in the file named by
# TARNWICK_PROBE_LOG, which the dock hands down to the programs it starts.
PROBE_LOG="$WINEPREFIX/drive_c/journey-probe.log"
export TARNWICK_PROBE_LOG='C:\journey-probe.log'
rm -f "$PROBE_LOG"
probe_starts() {
    local n=0
    [ -f "$PROBE_LOG" ] && n=$(tr -d '\r' <"$PROBE_LOG" | grep -c '^end$')
    echo "$n"
}
# Field $1 of the last start logged.
probe_last() { tr -d '\r' <"$PROBE_LOG" | sed -n "s/^$1=//p" | tail -1; }
# Waits up to 15 seconds for start number $1 to be logged.
wait_probe_start() { wait_for "[ \"\$(probe_starts)\" -ge $1 ]" 15; }
# Closes every probe window the log names.
close_probes() {
    local h
    [ -f "$PROBE_LOG" ] || return 0
    for h in $(tr -d '\r' <"$PROBE_LOG" | sed -n 's/^hwnd=//p'); do wine "$WINCTL" shut "$h" >/dev/null 2>&1; done
}
