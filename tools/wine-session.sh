#!/bin/bash
# Runs a command inside a wine session of its own: a wine prefix under the
# build directory, one wineserver kept alive for the whole run, a keep-alive
# window program (so each wine start takes a tenth of a second, not seconds)
# and, unless told to use the current one, a virtual X display of its own.
# Everything it started is stopped when the command ends.
#
#   tools/wine-session.sh BUILD_DIR [--own-display|--current-display] COMMAND...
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

xvfb_pid=""
keepalive_pid=""
cleanup() {
    [ -n "$keepalive_pid" ] && kill "$keepalive_pid" 2>/dev/null
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$build/e2e-base-prefix"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ "$display_mode" = own ] || [ -z "${DISPLAY:-}" ]; then
    # shellcheck source=tools/xvfb-screens.sh
    source "$(dirname "$0")/xvfb-screens.sh"
    start_xvfb
    started=$?
    xvfb_pid=$XVFB_PID
    if [ "$started" != 0 ]; then
        echo "wine-session: Xvfb did not start" >&2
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
# The end-to-end tests each run in a copy of this prefix, taken while no
# server runs on it (tests/e2e/lib.sh).
wineserver -k 2>/dev/null
wineserver -w
e2e_base="$build/e2e-base-prefix"
rm -rf "$e2e_base"
cp -a "$WINEPREFIX" "$e2e_base"
export TARNWICK_E2E_BASE="$e2e_base"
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
