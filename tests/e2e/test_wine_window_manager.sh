#!/bin/bash
# What Wine does with a window under a window manager, shown with the
# smallest programs (tests/support/wine_limits.cpp), not with the dock: a
# popup shown activated is handed to the window manager (it is no longer an
# override-redirect window, and goes from the screen on a workspace switch),
# one shown without activation is not, and one that owns a shown window is
# handed over as soon as it moves. This is why no dock is ever activated and
# why no dock owns a dialog or a message box. And a bar that reserves the top
# edge through SHAppBarMessage (ABM_NEW, ABM_QUERYPOS, ABM_SETPOS) changes
# neither the Windows work area nor the window manager's: Wine keeps the
# protocol to itself. Only under a window manager.
source "$(dirname "$0")/lib.sh"
managed_desktop || { echo "SKIP: needs a window manager"; exit 77; }

LIMITS="$BUILD/wine_limits.exe"
# yes when the window titled $1 is an override-redirect window (outside the
# window manager's hands), no when the window manager has it.
override_redirect() {
    local id
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] || { echo none; return; }
    xwininfo -id "$id" | sed -n 's/^ *Override Redirect State: *//p'
}
# Runs mode $1 and waits for window $2; the program's PID in LIMITS_PID.
run_limit() {
    wine "$LIMITS" "$1" >/dev/null 2>&1 &
    LIMITS_PID=$!
    wait_window "^$2\$" 30 >/dev/null || fail "$1: no window $2"
    LIMITS_TITLE=$2
    sleep 0.5
}
# Closes the program's window and waits until the program has ended, so that
# the next one starts on a desktop without it.
stop_limit() {
    wine "$WINCTL" close "$LIMITS_TITLE" >/dev/null 2>&1
    wait_exit "$LIMITS_PID" || kill "$LIMITS_PID" 2>/dev/null
    wait "$LIMITS_PID" 2>/dev/null
    wait_gone "^$LIMITS_TITLE\$" 10
}

run_limit unactivated "Limit Plain"
[ "$(override_redirect "Limit Plain")" = yes ] && pass "a popup shown without activation stays outside the window manager" ||
    fail "a popup shown without activation: override-redirect $(override_redirect "Limit Plain")"
stop_limit
run_limit activated "Limit Activated"
[ "$(override_redirect "Limit Activated")" = no ] && pass "a popup shown activated is handed to the window manager" ||
    fail "a popup shown activated: override-redirect $(override_redirect "Limit Activated")"
wmctrl -s 1
wait_for '! xdotool search --onlyvisible --name "^Limit Activated\$" >/dev/null' &&
    pass "and is gone from the screen on another workspace" || fail "the activated popup is on every workspace"
wmctrl -s 0
stop_limit
workarea=$(xprop -root _NET_WORKAREA)
wine "$LIMITS" appbar >"$BUILD/limits-bar.txt" 2>/dev/null &
LIMITS_PID=$!
wait_for '[ -s "$BUILD/limits-bar.txt" ]' 15
now_workarea=$(xprop -root _NET_WORKAREA)
wait "$LIMITS_PID"
said=$(tr -d '\r' <"$BUILD/limits-bar.txt" | head -1)
work_before=${said#*work }; work_after=${work_before#* -> }; work_before=${work_before% -> *}
[ -n "$said" ] && [ "$work_before" = "$work_after" ] && [ "$now_workarea" = "$workarea" ] &&
    pass "a bar reserving the top edge changes no work area under Wine ($said)" ||
    fail "the reserved edge: '$said', the window manager's work area $now_workarea (was $workarea)"
run_limit owner "Limit Owned"
[ "$(override_redirect "Limit Owner")" = no ] &&
    pass "a popup that owns a shown window is handed to the window manager when it moves" ||
    fail "the owner popup: override-redirect $(override_redirect "Limit Owner")"
stop_limit
finish
