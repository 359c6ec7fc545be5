# The screens of every virtual X display the tests start, in one place.
# TARNWICK_SCREENS picks them: unset or "one-monitor" for one 1024 x 768
# monitor, "two-monitors" for two side by side (a 2048 x 768 virtual screen),
# or Xvfb's own screen arguments.
xvfb_screens() {
    case "${TARNWICK_SCREENS:-}" in
        "" | one-monitor) echo "-screen 0 1024x768x24" ;;
        two-monitors) echo "+xinerama -screen 0 1024x768x24 -screen 1 1024x768x24" ;;
        *) echo "$TARNWICK_SCREENS" ;;
    esac
}

# Starts Xvfb on a free display with those screens; its PID in XVFB_PID and
# DISPLAY exported. 1 when it did not start.
start_xvfb() {
    local fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # shellcheck disable=SC2046
    Xvfb -displayfd 3 $(xvfb_screens) -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    read -r -t 20 number <"$fifo"
    rm -f "$fifo"
    [ -n "${number:-}" ] || return 1
    export DISPLAY=":$number"
}
