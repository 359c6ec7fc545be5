# Shared by the end-to-end tests: the test's own desktop, and the vocabulary of
# what a person does with the mouse and keyboard and what they see on the
# screen. Each test runs on a desktop of its own, so
# that tests run side by side: a virtual X display, a copy of the run's base
# wine prefix (TARNWICK_E2E_BASE, made once by tools/wine-session.sh), its own
# wine server and keep-alive program and, when asked, a window manager. All of
# it is stopped and removed when the test ends, however it ends.
#   TARNWICK_DESKTOP=openbox   a real desktop: the openbox window manager, in a
#                              prefix with Wine's default window handling
#   TARNWICK_DESKTOP=icewm     another: IceWM with its own panel (the bottom 26
#                              pixels) and four workspaces
#   TARNWICK_SCREENS=...       the display's screens (tools/xvfb-screens.sh)
# Both come from the test's definition in ctest, or are set by the test
# before it sources this file.
set -u
BUILD=$(cd "$1" && pwd)
EXE="$BUILD/tarnwick.exe"
DESKTOP=${TARNWICK_DESKTOP:-bare}

if [ -z "${TARNWICK_E2E_BASE:-}" ] || [ ! -d "$TARNWICK_E2E_BASE" ]; then
    echo "SKIP: end-to-end tests run from the README's test command (./tarnwick check)"
    exit 77
fi
# shellcheck source=../../tools/xvfb-screens.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb-screens.sh"

E2E_HOME=""
# Signals a process this shell started, only while the shell still holds it as
# a running job: once it has ended and been reaped its number may already
# belong to a new process, a dock of another journey running beside this one.
kill_child() {
    local pid=$1 sig=${2:-TERM}
    [ -n "$pid" ] || return 1
    jobs -pr | grep -qx "$pid" || return 1
    kill -s "$sig" "$pid" 2>/dev/null
}

XVFB_PID=""
WM_PID=""
KEEPALIVE_PID=""
desktop_down() {
    stop_dock 2>/dev/null
    [ -n "$KEEPALIVE_PID" ] && kill_child "$KEEPALIVE_PID"
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    [ -n "$WM_PID" ] && kill_child "$WM_PID" && wait "$WM_PID" 2>/dev/null
    stop_xvfb
    [ -n "$E2E_HOME" ] && rm -rf "$E2E_HOME"
}
trap desktop_down EXIT
trap 'exit 130' INT TERM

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

# The same while the process $3 lives: 1 at once when it has ended.
wait_for_while_alive() {
    local limit=${2:-5}
    for _ in $(seq $((limit * 10))); do
        eval "$1" && return 0
        kill -0 "$3" 2>/dev/null || return 1
        sleep 0.1
    done
    eval "$1"
}

desktop_up() {
    E2E_HOME=$(mktemp -d "$BUILD/e2e-desktop.XXXXXX")
    cp -a "$TARNWICK_E2E_BASE" "$E2E_HOME/prefix" || return 1
    # The test's scratch files go beside its prefix: the programs are linked
    # in, so that two tests never write the same file.
    mkdir "$E2E_HOME/build"
    local built
    for built in "$BUILD"/*.exe "$BUILD/fixtures" "$BUILD/resources"; do [ -e "$built" ] && ln -s "$built" "$E2E_HOME/build/"; done
    BUILD="$E2E_HOME/build"
    EXE="$BUILD/tarnwick.exe"
    # The base prefix leaves window management off for the bare X server.
    [ "$DESKTOP" != bare ] && sed -i '/^"Managed"="N"$/d' "$E2E_HOME/prefix/user.reg"
    export WINEPREFIX="$E2E_HOME/prefix"
    start_xvfb || { echo "Xvfb did not start"; return 1; }
    wineserver -p
    if [ "$DESKTOP" != bare ]; then
        command -v "$DESKTOP" >/dev/null || { echo "SKIP: $DESKTOP is not installed (tools/install-deps.sh)"; exit 77; }
        mkdir -p "$E2E_HOME/home/.config"
        HOME="$E2E_HOME/home" XDG_CONFIG_HOME="$E2E_HOME/home/.config" "$DESKTOP" >/dev/null 2>&1 &
        WM_PID=$!
        wait_for_while_alive 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 30 "$WM_PID" || {
            kill -0 "$WM_PID" 2>/dev/null && echo "$DESKTOP did not start" || echo "$DESKTOP ended as it started"
            return 1
        }
    fi
    if [ -f "$BUILD/keepalive.exe" ]; then
        wine "$BUILD/keepalive.exe" >/dev/null 2>&1 &
        KEEPALIVE_PID=$!
        # Up once its hidden window exists: the first program of a prefix
        # starts its services, which must not inherit a test's output.
        wait_for_while_alive 'wine "$BUILD/winctl.exe" visible keep-alive >/dev/null 2>&1; [ $? = 1 ]' 30 \
            "$KEEPALIVE_PID" || { echo "the keep-alive program did not start"; return 1; }
    fi
}
if ! desktop_up; then
    echo "FAIL: the test's desktop could not be made"
    exit 1
fi

WINDIR="$WINEPREFIX/drive_c/windows"
INI="$WINDIR/Tarnwk16.ini"
ROOT_TITLE='^Tarnwick v3\.0 \(16 Bit\) \[1\]$'
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# 0 when the test runs under a window manager.
managed_desktop() { [ "$DESKTOP" != bare ]; }
pass() { echo "ok: $*"; }

# Waits up to $2 seconds (default 10) for a window whose title matches $1;
# prints its X id.
wait_window() {
    local pattern=$1 limit=${2:-10} id
    for _ in $(seq $((limit * 10))); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Starts the dock in the background; its PID in DOCK_PID, its error output
# in DOCK_LOG (told by dock_not_up).
start_dock() {
    DOCK_LOG="$E2E_HOME/dock-errors.log"
    echo "== start $(date -u +%H:%M:%S.%N)" >>"$DOCK_LOG"
    wine "$EXE" >/dev/null 2>>"$DOCK_LOG" &
    DOCK_PID=$!
}

# What is known when the dock's window did not come: whether the dock still
# runs (or how it ended), its windows, the machine's load and the dock's error
# output; then 1.
dock_not_up() {
    local state="still runs"
    if ! jobs -pr | grep -qx "$DOCK_PID"; then
        wait "$DOCK_PID" 2>/dev/null
        state="ended with exit code $?"
    fi
    echo "the dock did not come up in time: it $state; load $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "its windows: $(xdotool search --name 'Tarnwick v3' 2>/dev/null | while read -r w; do
        printf '%s (%s) ' "$(xdotool getwindowname "$w" 2>/dev/null)" "$(geometry "$w")"; done)"
    echo "its error output:"
    tail -n 20 "$DOCK_LOG" | sed 's/^/    /'
    return 1
}

stop_dock() {
    [ -n "${DOCK_PID:-}" ] || return 0
    kill_child "$DOCK_PID"
    wait "$DOCK_PID" 2>/dev/null
    DOCK_PID=""
    # The Windows side of a killed wine process can outlive it for a moment.
    for _ in $(seq 50); do
        xdotool search --name 'Tarnwick v3' >/dev/null 2>&1 || break
        sleep 0.1
    done
}

finish() {
    stop_dock
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    exit 0
}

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

# An X window's place on the screen and size as "X,Y WIDTHxHEIGHT": for a
# window a window manager framed, the client area inside the frame.
geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x "," y " " w "x" h }'
}

# Clicks the middle of X window $1, as a user does before typing into it,
# until it has the X focus (IceWM leaves the focus on a window of its own
# when a program maps one, and now and then after a click that came while
# it was still placing the window). 1 when it never got it.
click_window() {
    local at attempt
    for attempt in 1 2 3 4 5; do
        # The middle of the part of it on the screen.
        at=$(echo "$(geometry "$1") $(xdotool getdisplaygeometry)" | awk '{ split($1, p, ","); split($2, s, "x")
            r = p[1] + s[1]; if (r > $3) r = $3; b = p[2] + s[2]; if (b > $4) b = $4
            l = p[1] < 0 ? 0 : p[1]; t = p[2] < 0 ? 0 : p[2]; print int((l + r) / 2), int((t + b) / 2) }')
        # shellcheck disable=SC2086
        click_at $at
        # A busy window manager gives the focus a moment after the click.
        wait_for '[ "$(xdotool getwindowfocus 2>/dev/null)" = "'"$1"'" ]' 2 && return 0
    done
    return 1
}

# Waits up to $3 seconds (default 5) for X window $1 to stand at geometry $2.
wait_geometry() { wait_for '[ "$(geometry '"$1"')" = "'"$2"'" ]' "${3:-5}"; }

# The title of dock $1 ("1", "1.2"...).
title_of() { echo "Tarnwick v3.0 (16 Bit) [$1]"; }
# 0 when dock $1 is shown, 1 when hidden, 2 when there is no such dock.
shown() { wine "$WINCTL" visible "$(title_of "$1")"; }

# Starts the dock and waits until the root dock is on the screen at its final
# size (it is first shown at 1 x 1); its X id in ROOT.
start_journey_dock() {
    start_dock
    ROOT=$(wait_window "$ROOT_TITLE" 20) || dock_not_up || return 1
    wait_for '[ "$(geometry "$ROOT" | sed "s/.* //")" != 1x1 ]' 5 || dock_not_up || return 1
    # The first paint follows the placing.
    sleep 0.5
}

# Kills the dock and starts it again from the file as it is.
restart_dock() {
    stop_dock
    start_journey_dock
}

# Keeps a copy of the configuration file, for file_unchanged.
keep_file() { cp "$INI" "$INI.before"; }
# 0 when the file is byte for byte as keep_file kept it.
file_unchanged() { cmp -s "$INI" "$INI.before"; }

# Restarts the dock, with the rectangle x y width height of the screen taken
# into $5-before.png before and into $5-after.png after, and the file kept:
# same_picture and file_unchanged then say what the restart changed.
restart_comparing() {
    snap "$5.png"
    crop "$5.png" "$1" "$2" "$3" "$4" "$5-before.png"
    keep_file
    restart_dock || return 1
    snap "$5.png"
    crop "$5.png" "$1" "$2" "$3" "$4" "$5-after.png"
}

# Presses at a point, moves in steps to another, rests there and lets go.
drag() {
    drag_hold "$@"
    drag_let_go
}
# A drag in parts, to look at the pointer on the way: drag_hold presses at
# $1,$2 and moves in steps to $3,$4, the button held; drag_rest_at moves on to
# $1,$2 and rests there until the window under it has answered; drag_let_go
# lets the button go after a rest (let go at once, a drop is lost).
drag_hold() {
    local x0=$1 y0=$2 x1=$3 y1=$4 k
    xdotool mousemove "$x0" "$y0" sleep 0.3 mousedown 1 sleep 0.2
    for k in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((x0 + (x1 - x0) * k / 8)) $((y0 + (y1 - y0) * k / 8)) sleep 0.05
    done
}
drag_rest_at() { xdotool mousemove "$1" "$2" sleep 0.1 mousemove $(($1 + 1)) "$2" sleep 0.4; }
drag_let_go() {
    xdotool sleep 0.3 mouseup 1
    # Single clicks and presses more than half a second apart never merge.
    sleep 0.7
}
# The pointer's cursor as the screen shows it now, as a line to compare.
cursor_shape() { python3 "$(dirname "${BASH_SOURCE[0]}")/cursor_image.py"; }
# As drag, with Esc pressed on the way (to whichever window has the
# keyboard) and a few more moves before the button is let go.
drag_escaped() {
    local x0=$1 y0=$2 x1=$3 y1=$4 k
    xdotool mousemove "$x0" "$y0" sleep 0.3 mousedown 1 sleep 0.2
    for k in 1 2 3 4 5 6; do
        xdotool mousemove $((x0 + (x1 - x0) * k / 6)) $((y0 + (y1 - y0) * k / 6)) sleep 0.05
    done
    xdotool sleep 0.2 key Escape sleep 0.2
    for k in 1 2 3; do xdotool mousemove $((x1 + k * 5)) $((y1 - k * 5)) sleep 0.05; done
    xdotool sleep 0.3 mouseup 1
    sleep 0.7
}
click_at() { xdotool mousemove "$1" "$2" sleep 0.3 click "${3:-1}"; sleep 0.7; }
double_click_at() { xdotool mousemove "$1" "$2" sleep 0.3 click --repeat 2 --delay 80 1; sleep 0.7; }

# The identifier of a control by its name in the program's resource headers
# (IDC_...), or Windows' own IDOK and IDCANCEL of a message box; a number is
# its own identifier.
RESOURCE_HEADERS="$(dirname "${BASH_SOURCE[0]}")/../../src/resources"
control_id() {
    case $1 in
    [0-9]*) echo "$1" ;;
    IDOK) echo 1 ;;
    IDCANCEL) echo 2 ;;
    *) cat "$RESOURCE_HEADERS"/*.h | sed -n "s/^#define $1 *\([0-9][0-9]*\).*/\1/p" | head -1 | grep . ||
        { echo "no control $1 in the resource headers" >&2; return 1; } ;;
    esac
}
# The screen centre "x y" of control $2 (a name or number) of the window titled $1.
control_centre() {
    local id
    id=$(control_id "$2") || return 1
    wine "$WINCTL" centre "$1" "$id" | tr -d '\r'
}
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
# Clicks button $2 of the window titled $1 that closes it (OK, Cancel), and
# waits until it has gone. A busy machine may map a dialog a moment after
# Windows placed it, so a click that met nothing is made once more.
press_closing() {
    local attempt
    for attempt in 1 2 3 4 5; do
        click_control "$1" "$2" || return 1
        wait_gone "^$1\$" 3 && return 0
    done
    return 1
}
# Types text $3 into edit control $2 of the window titled $1 in place of its text.
type_into() {
    click_control "$1" "$2" || return 1
    xdotool key End shift+Home BackSpace
    xdotool type --delay 30 "$3"
    sleep 0.3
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
    click_control "Tarnwick" IDC_ABOUT_EXIT
    wait_exit "$DOCK_PID" || { echo "Exit Tarnwick did not end the program"; return 1; }
    DOCK_PID=""
    [ "$ENDED_WITH" = 0 ] || { echo "the program ended with $ENDED_WITH"; return 1; }
}

# Slots on the screen: the middle of slot $1 (from 0) of a horizontal root
# dock whose window is at DOCK_LEFT, DOCK_TOP (set them before use; 200, 200
# unless the test's file puts the dock elsewhere). The client area begins one
# border pixel in; slots are 38 pixels square.
DOCK_LEFT=200
DOCK_TOP=200
slot_x() { echo $((DOCK_LEFT + 1 + $1 * 38 + 19)); }
slot_y() { echo $((DOCK_TOP + 1 + 19)); }
# The left edge of slot $1's cell.
cell_x() { echo $((DOCK_LEFT + 1 + $1 * 38)); }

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
# How many pixels of the square of side $5 at $2,$3 of screenshot $1 differ
# from the opaque pixels of the image of built-in icon $4 made for that size
# (build/resources/references/<icon>-<size>.rgba, tools/make-resources.py).
reference_differences() {
    convert "$1" -crop "$5x$5+$2+$3" +repage rgb:- | python3 -c '
import sys
shown = sys.stdin.buffer.read()
reference = open(sys.argv[1], "rb").read()
n = len(reference) // 4
if len(shown) != n * 3:
    print(n)
    sys.exit()
print(sum(1 for i in range(n) if reference[4 * i + 3] and shown[3 * i:3 * i + 3] != reference[4 * i:4 * i + 3]))
' "$BUILD/resources/references/$4-$5.rgba"
}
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
# Starts a real file manager (pcmanfm) showing folder $1, with settings of
# its own: fresh, its window is 640 x 480 at 0,0 in icon view sorted by
# name, whatever an earlier run left. A window manager places it where it
# likes: the user moves it to the top-left corner, where a bare X server
# shows it. Its icons are then at FM_ICON_X[n] FM_ICON_Y (n from 0, in name
# order, case aside), measured from its window's corner. 1 when it did not
# appear.
# Skips the test when the file manager is not installed.
need_file_manager() {
    command -v pcmanfm >/dev/null && return 0
    echo "SKIP: pcmanfm is not installed (tools/install-deps.sh installs it)"
    exit 77
}
FM_PID=""
FM_XDG=""
start_file_manager() {
    FM_XDG=$(mktemp -d "$BUILD/journey-xdg.XXXXXX")
    mkdir -p "$FM_XDG/config" "$FM_XDG/cache" "$FM_XDG/data" "$FM_XDG/runtime"
    chmod 700 "$FM_XDG/runtime"
    XDG_CONFIG_HOME="$FM_XDG/config" XDG_CACHE_HOME="$FM_XDG/cache" XDG_DATA_HOME="$FM_XDG/data" \
        XDG_RUNTIME_DIR="$FM_XDG/runtime" pcmanfm --no-desktop "$1" >/dev/null 2>&1 &
    FM_PID=$!
    local fm fm_x fm_y
    fm=$(wait_window "^$(basename "$1")\$" 20) || return 1
    managed_desktop && xdotool windowmove "$fm" 0 0
    sleep 1
    IFS=', x' read -r fm_x fm_y _ <<<"$(geometry "$fm")"
    FM_ICON_X=($((fm_x + 207)) $((fm_x + 302)) $((fm_x + 396)) $((fm_x + 491)))
    FM_ICON_Y=$((fm_y + 97))
}
stop_file_manager() {
    [ -n "$FM_PID" ] && kill_child "$FM_PID" && wait "$FM_PID" 2>/dev/null
    [ -n "$FM_XDG" ] && rm -rf "$FM_XDG"
    FM_PID=""
    FM_XDG=""
}
# Drags file manager icon $1 (from 0) onto slot $2 of the root dock.
drag_icon_to_slot() { drag "${FM_ICON_X[$1]}" "$FM_ICON_Y" "$(slot_x "$2")" "$(slot_y)"; }

# Closes every probe window the log names.
close_probes() {
    local h
    [ -f "$PROBE_LOG" ] || return 0
    for h in $(tr -d '\r' <"$PROBE_LOG" | sed -n 's/^hwnd=//p'); do wine "$WINCTL" shut "$h" >/dev/null 2>&1; done
}
