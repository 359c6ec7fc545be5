# Shared by the end-to-end tests: run inside tools/wine-session.sh (WINEPREFIX
# and DISPLAY are set). Each test gets a fresh Windows directory file.
set -u
BUILD=$1
EXE="$BUILD/tarnwick.exe"
WINDIR="$WINEPREFIX/drive_c/windows"
INI="$WINDIR/Tarnwk16.ini"
ROOT_TITLE='^Tarnwick v3\.0 \(16 Bit\) \[1\]$'
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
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
