#!/bin/bash
# Runs the tests' Windows programs for ctest (its emulator) and, for a plain
# ctest in the build directory, gives them a wine session of their own.
#
#   test-session.sh BUILD_DIR --start   makes the session (the first test of a plain ctest)
#   test-session.sh BUILD_DIR --stop    ends it (the last test)
#   test-session.sh BUILD_DIR PROGRAM.exe ARGS...   runs one test program
#
# Inside ./tarnwick check (tools/wine-session.sh sets TARNWICK_SESSION) the
# programs run in that session and --start and --stop do nothing. A plain
# ctest gets its session from --start: its own virtual display and the build's
# own wine prefix, never the user's own prefix or display (a test writes the
# Windows directory's configuration file). The end-to-end tests need the
# README's test command and skip themselves.
set -u
build=$(cd "$1" && pwd); shift
envfile="$build/test-session.env"
pidfile="$build/test-session.pid"

case "${1:-}" in
--start)
    [ -n "${TARNWICK_SESSION:-}" ] && exit 0
    rm -f "$envfile" "$pidfile"
    # The session lives on after this test ends, its output away from ctest's pipe.
    setsid "$(dirname "$0")/wine-session.sh" "$build" --own-display bash -c '
        echo $$ >"$1.tmp" && mv "$1.tmp" "$1"
        export -p | grep -E "^declare -x (DISPLAY|WINE[A-Z]*|TARNWICK_SESSION)=" >"$2.tmp" && mv "$2.tmp" "$2"
        exec sleep infinity' session "$pidfile" "$envfile" </dev/null >"$build/test-session.log" 2>&1 &
    for _ in $(seq 1200); do
        [ -f "$envfile" ] && exit 0
        sleep 0.1
    done
    echo "test-session: the wine session did not start (see $build/test-session.log)" >&2
    exit 1
    ;;
--stop)
    [ -n "${TARNWICK_SESSION:-}" ] && exit 0
    [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null
    # The session stops what it started once its command has ended.
    for _ in $(seq 100); do
        pgrep -f "wine-session.sh $build --own-display" >/dev/null || break
        sleep 0.1
    done
    rm -f "$envfile" "$pidfile"
    exit 0
    ;;
esac

if [ -z "${TARNWICK_SESSION:-}" ]; then
    if [ ! -f "$envfile" ]; then
        echo "SKIP: no wine session; run the tests with ./tarnwick check (or all of them with ctest)"
        exit 77
    fi
    # shellcheck disable=SC1090
    source "$envfile"
fi

# A test program under wine takes far longer than 50 ms, even when it fails
# at once: a run that fails sooner never got to its tests. What is known of
# such a run (its exit code, its time, its error output, the machine's load,
# whether the program and the wine server were there) goes to
# short-failures.log in the build directory, and to the test's own output;
# the check names every such run at its end.
errors=$(mktemp "${TMPDIR:-/tmp}/test-session-stderr.XXXXXX")
trap 'rm -f "$errors"' EXIT
exec 3> >(tee "$errors" >&2)
copier=$!
started=$EPOCHREALTIME
wine "$@" 2>&3
status=$?
ended=$EPOCHREALTIME
# The copy of the error output is whole once tee has ended.
exec 3>&-
wait "$copier" 2>/dev/null
elapsed_ms=$(( (${ended//[.,]/} - ${started//[.,]/}) / 1000 ))
if [ "$status" != 0 ] && [ "$status" != 77 ] && [ "$elapsed_ms" -lt 50 ]; then
    {
        echo "== $(date -u '+%Y-%m-%d %H:%M:%S.%N UTC'): $* ended in $elapsed_ms ms with exit code $status"
        echo "load: $(cat /proc/loadavg)"
        if [ -e "$1" ]; then echo "program: $(ls -l --time-style=+%H:%M:%S.%N "$1")"; else echo "program: $1 does not exist"; fi
        echo "wine: $(command -v wine || echo missing); wineserver processes: $(pgrep -c -x wineserver || true); WINEPREFIX=${WINEPREFIX:-unset} DISPLAY=${DISPLAY:-unset}"
        echo "error output ($(wc -c <"$errors") bytes):"
        cat "$errors"
    } >"$errors.record"
    cat "$errors.record" >>"$build/short-failures.log"
    echo "test-session: a failure in under 50 ms, recorded in $build/short-failures.log:" >&2
    cat "$errors.record" >&2
    rm -f "$errors.record"
fi
exit "$status"
