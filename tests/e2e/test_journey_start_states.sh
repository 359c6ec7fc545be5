#!/bin/bash
# Journey: starting programs from their slots with a double click, in each
# start state the file can hold: minimised, maximised, normal, at a stored
# place, and always on top. The probe program records how it was started;
# the screen shows its window where the start state puts it. Nothing of this
# changes the file, and after a restart a slot starts its program the same way.
source "$(dirname "$0")/lib.sh"

cp "$BUILD/probe.exe" "$SCRATCH/Probe.exe"
P="$SCRATCH_WIN\\Probe.exe"
app() { echo "AppName=$P" "RunTimeDir=$SCRATCH_WIN"; }
# shellcheck disable=SC2046
write_ini "[Global 1]" "RootDockLeft=300" "RootDockTop=600" "MaxDockSize=6" \
    "[Slot 1.1]" $(app) "StartState=0" \
    "[Slot 1.2]" $(app) "StartState=1" \
    "[Slot 1.3]" $(app) "StartState=2" \
    "[Slot 1.4]" $(app) "StartState=3" "WinX=500" "WinY=100" "WinWidth=333" "WinHeight=222" \
    "[Slot 1.5]" $(app) "StartState=3" "StartOnTop=Yes" "WinX=100" "WinY=100" "WinWidth=300" "WinHeight=200"
keep_file
DOCK_LEFT=300
DOCK_TOP=600
end_journey() {
    close_probes
    rm -rf "$SCRATCH" "$PROBE_LOG" "$INI" "$INI.before" "$BUILD"/journey-states*.png
    finish
}

# Starts the program of slot $1 and waits for its start to be logged (start
# number $2); its window's handle in WND and the show command it was given in SHOWN.
start_slot() {
    double_click_at "$(slot_x "$1")" "$(slot_y)"
    wait_probe_start "$2" || { fail "a double click on slot $1 started nothing"; return 1; }
    WND=$(probe_last hwnd)
    SHOWN=$(probe_last show)
    # Placing and raising follow the start.
    sleep 0.5
}
# What Windows says about window $1: "x y width height iconic zoomed topmost visible".
state() { wine "$WINCTL" window "$1" | tr -d '\r'; }
# 0 when a probe window is on the screen at "X,Y WIDTHxHEIGHT" (Windows'
# window rectangle). On a bare X server that is its X window; a window manager
# draws the frame itself, and the X window is the client area inside it.
shown_at() {
    local w X Y WIDTH HEIGHT x y width height
    IFS=', x' read -r x y width height <<<"$1"
    for w in $(xdotool search --onlyvisible --name '^Tarnwick Probe$' 2>/dev/null); do
        if managed_desktop; then
            IFS=', x' read -r X Y WIDTH HEIGHT <<<"$(geometry "$w")"
            [ "$X" -ge "$x" ] && [ "$Y" -ge "$y" ] && [ $((X + WIDTH)) -le $((x + width)) ] &&
                [ $((Y + HEIGHT)) -le $((y + height)) ] && [ "$WIDTH" -gt $((width / 2)) ] && return 0
        else
            [ "$(geometry "$w")" = "$1" ] && return 0
        fi
    done
    return 1
}
# Closes window $1 and waits until it is off the screen.
close_window() {
    wine "$WINCTL" shut "$1"
    wait_for '! wine "$WINCTL" window '"$1"' >/dev/null 2>&1' 5 || fail "window $1 did not close"
}

start_journey_dock || { fail "the root dock did not appear"; end_journey; }

# 0: minimised. Unmanaged by a window manager, a minimised window shows as a
# small bar at the bottom-left corner of the screen; a window manager takes it
# off the screen.
if start_slot 1 1; then
    [ "$SHOWN" = 2 ] && pass "start state 0 asks for a minimised window" || fail "start state 0 gave show $SHOWN"
    read -r x y w h iconic _ <<<"$(state "$WND")"
    if managed_desktop; then
        [ "$iconic" = 1 ] && ! xdotool search --onlyvisible --name '^Tarnwick Probe$' >/dev/null 2>&1 &&
            pass "the window is minimised: off the screen" || fail "minimised: $(state "$WND")"
    else
        [ "$iconic" = 1 ] && shown_at "$x,$y ${w}x$h" && [ $((y + h)) = 768 ] && [ "$h" -lt 40 ] &&
            pass "the window is minimised: a bar at the bottom of the screen" || fail "minimised: $(state "$WND")"
    fi
    close_window "$WND"
fi

# 1: maximised, over the whole screen (its borders beyond the edges).
if start_slot 2 2; then
    [ "$SHOWN" = 3 ] && pass "start state 1 asks for a maximised window" || fail "start state 1 gave show $SHOWN"
    read -r x y w h _ zoomed _ <<<"$(state "$WND")"
    [ "$zoomed" = 1 ] && shown_at "$x,$y ${w}x$h" && [ "$x" -le 0 ] && [ "$y" -le 0 ] &&
        [ $((x + w)) -ge 1024 ] && [ $((y + h)) -ge 768 ] && pass "the window fills the screen" ||
        fail "maximised: $(state "$WND")"
    close_window "$WND"
fi

# 3: the stored place.
if start_slot 4 3; then
    [ "$SHOWN" = 1 ] && pass "start state 3 shows the window normally" || fail "start state 3 gave show $SHOWN"
    shown_at "500,100 333x222" && pass "and the dock puts it at its stored place" ||
        fail "the stored place: $(state "$WND")"
    close_window "$WND"
fi

# Always on top, at a stored place.
if start_slot 5 4; then
    on_top=$WND
    shown_at "100,100 300x200" && pass "the always-on-top window is at its stored place" ||
        fail "the on-top window: $(state "$on_top")"
    [ "$(state "$on_top" | cut -d' ' -f7)" = 1 ] && pass "and is made topmost" || fail "not topmost: $(state "$on_top")"
fi

# 2: normal, at the place the program chooses; it overlaps the on-top window.
if start_slot 3 5; then
    [ "$SHOWN" = 1 ] && pass "start state 2 asks for a normal window" || fail "start state 2 gave show $SHOWN"
    read -r x y w h iconic zoomed topmost visible <<<"$(state "$WND")"
    [ "$iconic$zoomed$topmost$visible" = 0001 ] && shown_at "$x,$y ${w}x$h" && [ "${w}x$h" = 300x200 ] &&
        pass "the window is shown at its own size" || fail "normal: $(state "$WND")"
    # A click brings the normal window forward; where the two overlap, the
    # on-top window still takes the clicks. (Windows that no window manager
    # looks after are stacked on the X screen in the order they were raised,
    # so the screenshot would show the normal one; Windows keeps the on-top
    # window above it, and the pointer reaches what Windows has on top.)
    [ -n "${on_top:-}" ] && click_at 50 50 && {
        [ "$(wine "$WINCTL" at 50 50 | tr -d '\r')" = "$WND" ] &&
            [ "$(wine "$WINCTL" at 200 150 | tr -d '\r')" = "$on_top" ] &&
            pass "the always-on-top window stays above a window brought forward over it" ||
            fail "at 200,150 the pointer reaches $(wine "$WINCTL" at 200 150 | tr -d '\r'), not $on_top"
    }
fi
close_probes
wait_gone '^Tarnwick Probe$' || fail "the programs did not close"
file_unchanged && pass "starting programs leaves the file alone" || fail "starting programs changed the file"

# After a restart the stored place is kept.
restart_dock || { fail "the dock did not start again"; end_journey; }
if start_slot 4 6; then
    shown_at "500,100 333x222" && pass "after a restart the slot starts its program at the same place" ||
        fail "after the restart: $(state "$WND")"
fi
file_unchanged && pass "the restart leaves the file alone" || fail "the restart changed the file"
end_journey
