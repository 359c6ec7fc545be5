#!/bin/bash
# Runs a command inside a wine session of its own: a wine prefix under the
# build directory, one wineserver kept alive for the whole run, a keep-alive
# window program (so each wine start takes a tenth of a second, not seconds)
# and, unless told to use the current one, a virtual X display of its own.
# Everything it started is stopped when the command ends.
#
#   tools/wine-session.sh BUILD_DIR [--own-display|--current-display] COMMAND...
#
# TARNWICK_MONITORS=2 makes the own display two monitors of 1024 x 768 side by
# side (virtual screen 2048 x 768); the default is one. TARNWICK_DPI=192 gives
# the prefix's programs a screen of 192 dots per inch; the default is 96.
set -u

build=$(cd "$1" && pwd); shift
display_mode=own
case "${1:-}" in
    --own-display) display_mode=own; shift ;;
    --current-display) display_mode=current; shift ;;
esac

export WINEPREFIX="${TARNWICK_WINEPREFIX:-$build/wineprefix}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all,err+module}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Tells the test programs' runner (tools/test-session.sh) that they are inside one.
export TARNWICK_SESSION=1

# shellcheck source=tools/xvfb-screens.sh
source "$(dirname "$0")/xvfb-screens.sh"
# The session's display, and every end-to-end test's own, have these screens.
[ "${TARNWICK_MONITORS:-1}" = 2 ] && export TARNWICK_SCREENS=two-monitors
XVFB_PID=""
# Wine takes the screen's density from LogPixels under the user's
# Control Panel\Desktop key, read as each program starts. Sets it to
# TARNWICK_DPI, or takes it away for the default of 96, in the prefix in
# WINEPREFIX (no server may be running on it).
match_prefix_to_density() {
    local reg="$WINEPREFIX/user.reg" tmp value=""
    [ -n "${TARNWICK_DPI:-}" ] && [ "$TARNWICK_DPI" != 96 ] && value=$(printf 'dword:%08x' "$TARNWICK_DPI")
    tmp=$(mktemp)
    awk -v value="$value" '
        /^\[/ { desktop = index($0, "[Control Panel\\\\Desktop] ") == 1 }
        desktop && /^"LogPixels"=/ { next }
        { print }
        desktop && /^\[/ && value != "" { print "\"LogPixels\"=" value }' "$reg" >"$tmp"
    cat "$tmp" >"$reg" && rm -f "$tmp"
}
XEPHYR_PID=""
keepalive_pid=""
cleanup() {
    [ -n "$keepalive_pid" ] && kill "$keepalive_pid" 2>/dev/null
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    stop_xvfb
    [ "${TARNWICK_E2E:-}" = 1 ] && rm -rf "$WINEPREFIX-e2e-base"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ "$display_mode" = own ] || [ -z "${DISPLAY:-}" ]; then
    if ! start_xvfb; then
        echo "wine-session: the X display did not start" >&2
        exit 1
    fi
fi

# A server left over from an earlier run would keep its old display.
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
wineserver -p
if [ ! -f "$WINEPREFIX/.tarnwick-ready" ]; then
    echo "wine-session: making the wine prefix $WINEPREFIX (once)" >&2
    wineboot -i >/dev/null 2>&1
    reg=$(mktemp --suffix=.reg)
    # No window manager: unmanaged windows get no captions from X and hide at
    # once. A crash must end the test, not open a dialog that waits forever.
    # A fresh prefix has no association for .txt documents.
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n\r\n[HKEY_CLASSES_ROOT\\.txt]\r\n@="txtfile"\r\n\r\n' >"$reg"
    wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
    rm -f "$reg"
    touch "$WINEPREFIX/.tarnwick-ready"
fi
# The desktop reads the display at its start, and the registry is written
# by the server as it ends: both want the server stopped here.
wineserver -k 2>/dev/null
wineserver -w
match_prefix_to_screens
match_prefix_to_density
# With TARNWICK_E2E=1 the end-to-end tests each run in a copy of this prefix
# (tests/e2e/lib.sh), taken while no server runs on it.
if [ "${TARNWICK_E2E:-}" = 1 ]; then
    e2e_base="$WINEPREFIX-e2e-base"
    rm -rf "$e2e_base"
    cp -a "$WINEPREFIX" "$e2e_base"
    export TARNWICK_E2E_BASE="$e2e_base"
fi
wineserver -p
if [ -f "$build/keepalive.exe" ]; then
    wine "$build/keepalive.exe" >/dev/null 2>&1 &
    keepalive_pid=$!
    # Wait until it is up: the first wine program starts the prefix's services
    # and desktop, which would otherwise inherit a test's output pipe and keep
    # the test from ending.
    if [ -f "$build/winctl.exe" ]; then
        for _ in $(seq 100); do
            wine "$build/winctl.exe" visible keep-alive >/dev/null 2>&1
            [ $? = 1 ] && break
            sleep 0.1
        done
    fi
fi

"$@"
