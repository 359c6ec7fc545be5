# Shared by the end-to-end tests. Each test runs on a desktop of its own, so
# that tests run side by side: a virtual X display, a copy of the run's base
# wine prefix (TARNWICK_E2E_BASE, made once by tools/wine-session.sh), its own
# wine server and keep-alive program and, when asked, a window manager. All of
# it is stopped and removed when the test ends, however it ends.
#   TARNWICK_DESKTOP=openbox   a real desktop: the openbox window manager, in a
#                              prefix with Wine's default window handling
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
XVFB_PID=""
WM_PID=""
KEEPALIVE_PID=""
desktop_down() {
    stop_dock 2>/dev/null
    [ -n "$KEEPALIVE_PID" ] && kill "$KEEPALIVE_PID" 2>/dev/null
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
    stop_xvfb
    [ -n "$E2E_HOME" ] && rm -rf "$E2E_HOME"
}
trap desktop_down EXIT
trap 'exit 130' INT TERM

# Waits up to 10 seconds for the shell test $1 to hold (used before wait_for exists).
until_true() {
    for _ in $(seq 100); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

desktop_up() {
    E2E_HOME=$(mktemp -d "$BUILD/e2e-desktop.XXXXXX")
    cp -a "$TARNWICK_E2E_BASE" "$E2E_HOME/prefix" || return 1
    # The test's scratch files go beside its prefix: the programs are linked
    # in, so that two tests never write the same file.
    mkdir "$E2E_HOME/build"
    local built
    for built in "$BUILD"/*.exe "$BUILD/fixtures"; do [ -e "$built" ] && ln -s "$built" "$E2E_HOME/build/"; done
    BUILD="$E2E_HOME/build"
    EXE="$BUILD/tarnwick.exe"
    # The base prefix leaves window management off for the bare X server.
    [ "$DESKTOP" = openbox ] && sed -i '/^"Managed"="N"$/d' "$E2E_HOME/prefix/user.reg"
    export WINEPREFIX="$E2E_HOME/prefix"
    start_xvfb || { echo "Xvfb did not start"; return 1; }
    wineserver -p
    if [ "$DESKTOP" = openbox ]; then
        mkdir -p "$E2E_HOME/home/.config"
        HOME="$E2E_HOME/home" XDG_CONFIG_HOME="$E2E_HOME/home/.config" openbox >/dev/null 2>&1 &
        WM_PID=$!
        until_true 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
            { echo "openbox did not start"; return 1; }
    fi
    if [ -f "$BUILD/keepalive.exe" ]; then
        wine "$BUILD/keepalive.exe" >/dev/null 2>&1 &
        KEEPALIVE_PID=$!
        # Up once its hidden window exists: the first program of a prefix
        # starts its services, which must not inherit a test's output.
        until_true 'wine "$BUILD/winctl.exe" visible keep-alive >/dev/null 2>&1; [ $? = 1 ]' ||
            { echo "the keep-alive program did not start"; return 1; }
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
managed_desktop() { [ "$DESKTOP" = openbox ]; }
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

# Starts the dock in the background; its PID in DOCK_PID.
start_dock() {
    wine "$EXE" >/dev/null 2>&1 &
    DOCK_PID=$!
}

stop_dock() {
    [ -n "${DOCK_PID:-}" ] || return 0
    kill "$DOCK_PID" 2>/dev/null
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
