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
# side (virtual screen 2048 x 768); the default is one.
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

monitors=${TARNWICK_MONITORS:-1}
xvfb_pid=""
xephyr_pid=""
keepalive_pid=""
cleanup() {
    [ -n "$keepalive_pid" ] && kill "$keepalive_pid" 2>/dev/null
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    [ -n "$xephyr_pid" ] && kill "$xephyr_pid" 2>/dev/null && wait "$xephyr_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ "$display_mode" = own ] || [ -z "${DISPLAY:-}" ]; then
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    screens="-screen 0 1024x768x24"
    [ "$monitors" = 2 ] && screens="-screen 0 2048x768x24"
    # shellcheck disable=SC2086
    Xvfb -displayfd 3 $screens -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 20 number <"$fifo"
    if [ -n "${number:-}" ] && [ "$monitors" = 2 ]; then
        # Xvfb's own Xinerama puts every screen at 0,0; a nested Xephyr lays
        # its screens side by side.
        DISPLAY=":$number" Xephyr -displayfd 3 +xinerama -screen 1024x768+0+0 -screen 1024x768+1024+0 \
            -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
        xephyr_pid=$!
        number=""
        read -r -t 20 number <"$fifo"
    fi
    rm -f "$fifo"
    if [ -z "${number:-}" ]; then
        echo "wine-session: the X display did not start" >&2
        exit 1
    fi
    export DISPLAY=":$number"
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
    wineserver -w
    wineserver -p
    touch "$WINEPREFIX/.tarnwick-ready"
fi
# Wine counts monitors through RandR, which reports one output per screen of
# a nested server; through Xinerama it sees each screen as a monitor.
xrandr_off=0
grep -q '"UseXRandR"="N"' "$WINEPREFIX/user.reg" 2>/dev/null && xrandr_off=1
if [ "$monitors" = 2 ] && [ "$xrandr_off" = 0 ]; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1
elif [ "$monitors" != 2 ] && [ "$xrandr_off" = 1 ]; then
    wine reg delete 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /f >/dev/null 2>&1
fi
if [ "$monitors" = 2 ] || [ "$xrandr_off" = 1 ]; then
    # The desktop reads the display at its start: start it again.
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    wineserver -p
fi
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
