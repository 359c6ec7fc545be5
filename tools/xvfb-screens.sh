# The screens of every virtual X display the tests start, in one place.
# TARNWICK_SCREENS picks them: unset or "one-monitor" for one 1024 x 768
# monitor, "two-monitors" for two side by side (a 2048 x 768 virtual screen),
# or Xvfb's own screen arguments.
xvfb_screens() {
    case "${TARNWICK_SCREENS:-}" in
        "" | one-monitor) echo "-screen 0 1024x768x24" ;;
        # The outer display of the two monitors: Xephyr draws both into it.
        two-monitors) echo "-screen 0 2048x768x24" ;;
        *) echo "$TARNWICK_SCREENS" ;;
    esac
}

# Whether the display is two monitors.
two_monitors() { [ "${TARNWICK_SCREENS:-}" = two-monitors ]; }

# Starts the display on a free number; its PIDs in XVFB_PID (and XEPHYR_PID
# for two monitors), DISPLAY exported. 1 when it did not start.
start_xvfb() {
    local fifo number
    XEPHYR_PID=""
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # shellcheck disable=SC2046
    # -noreset: the server stays as it is when its last client leaves. Without
    # it the first client's going (a wait loop's own xprop) resets the server,
    # and a client connecting during the reset (a window manager) is refused.
    Xvfb -displayfd 3 $(xvfb_screens) -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    read -r -t 20 number <"$fifo"
    if [ -n "${number:-}" ] && two_monitors; then
        # Xvfb's own Xinerama puts every screen at 0,0; a nested Xephyr lays
        # its screens side by side.
        # A fifo of its own: Xvfb may close its end of the first one only
        # after its number was read, and a reader that opened the fifo again
        # by then would see the end of it before Xephyr wrote anything.
        local nested
        nested=$(mktemp -u)
        mkfifo "$nested"
        DISPLAY=":$number" Xephyr -displayfd 3 +xinerama -screen 1024x768+0+0 -screen 1024x768+1024+0 \
            -nolisten tcp -noreset 3>"$nested" >/dev/null 2>&1 &
        XEPHYR_PID=$!
        number=""
        read -r -t 20 number <"$nested"
        rm -f "$nested"
    fi
    rm -f "$fifo"
    [ -n "${number:-}" ] || return 1
    export DISPLAY=":$number"
}

# Stops what start_xvfb started.
stop_xvfb() {
    [ -n "${XEPHYR_PID:-}" ] && kill "$XEPHYR_PID" 2>/dev/null && wait "$XEPHYR_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    XEPHYR_PID=""
    XVFB_PID=""
}

# Wine counts monitors through RandR, which reports one output for a nested
# server; through Xinerama it sees each screen as a monitor. Sets or clears
# that for the prefix in WINEPREFIX (no server may be running on it); 0 when
# it changed anything.
match_prefix_to_screens() {
    local reg="$WINEPREFIX/user.reg"
    if two_monitors; then
        grep -q '^"UseXRandR"="N"$' "$reg" && return 1
        # The key exists in every prefix the tests make (it holds "Managed").
        if grep -q '^\[Software\\\\Wine\\\\X11 Driver\]' "$reg"; then
            sed -i '/^\[Software\\\\Wine\\\\X11 Driver\]/a "UseXRandR"="N"' "$reg"
        else
            printf '\n[Software\\\\Wine\\\\X11 Driver]\n"UseXRandR"="N"\n' >>"$reg"
        fi
        return 0
    fi
    grep -q '^"UseXRandR"="N"$' "$reg" || return 1
    sed -i '/^"UseXRandR"="N"$/d' "$reg"
    return 0
}
