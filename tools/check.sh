#!/bin/bash
# The test command's runs, once everything is built: the portable readers'
# native tests and a short fuzz, then the Windows tests in three wine
# sessions side by side, each with a wine prefix and display of its own: the
# main one, the tests of several monitors on displays of two monitors, and
# those of screen density at 192 dpi. A test that fails is run once more
# before the check fails (the tests drive real windows, X and wine processes
# on a machine that may be busy); every test that passed only on its second
# run is named at the end of each session's output and in the summary, which
# is the last thing printed. So is every run of a test program that failed
# in under 50 ms (tools/test-session.sh records what is known of it).
#
#   tools/check.sh BUILD_DIR NATIVE_DIR JOBS FUZZ_SECONDS
set -u
build=$(cd "$1" && pwd) native=$2 jobs=$3 fuzz_seconds=$4
tools=$(cd "$(dirname "$0")" && pwd)

ctest --test-dir "$native" --output-on-failure -j "$jobs" || exit 1
"$tools/fuzz.sh" "$native" "$fuzz_seconds" || exit 1

# The names of the tests that failed and then passed in a ctest log.
second_runs() {
    awk '
        match($0, /Test +#[0-9]+: [^ ]+ /) {
            name = substr($0, RSTART, RLENGTH); sub(/^Test +#[0-9]+: /, "", name); sub(/ $/, "", name)
            if ($0 ~ /\*\*\*|Failed|Timeout|Exception/ && $0 !~ / Passed /) failed[name] = 1
            else if ($0 ~ / Passed / && (name in failed)) print name
        }' "$1" | sort -u
}

# One session: NAME, then the environment it runs in (VAR=value...), then
# ctest's choice of tests; its output in build/check-NAME.log, shown when
# every session has ended.
session() {
    local name=$1; shift
    local vars=()
    while [[ "$1" == *=* ]]; do vars+=("$1"); shift; done
    local log="$build/check-$name.log"
    env TARNWICK_E2E=1 "${vars[@]}" "$tools/wine-session.sh" "$build" --own-display \
        ctest --test-dir "$build" --output-on-failure -j "$jobs" --repeat until-pass:2 "$@" >"$log" 2>&1
    echo $? >"$log.status"
}

# Runs that fail in under 50 ms, recorded by tools/test-session.sh.
short_failures="$build/short-failures.log"
rm -f "$short_failures"

# The prefix is made once, by a first session; the other two sessions take
# copies of it (each session sets its copy's screens and density itself).
"$tools/wine-session.sh" "$build" --own-display true || exit 1
for copy in monitors density; do
    if [ ! -f "$build/wineprefix-$copy/.tarnwick-ready" ]; then
        rm -rf "$build/wineprefix-$copy"
        cp -a "$build/wineprefix" "$build/wineprefix-$copy"
    fi
done
session main -LE 'monitors|density' &
session monitors TARNWICK_MONITORS=2 TARNWICK_WINEPREFIX="$build/wineprefix-monitors" -L monitors &
session density TARNWICK_DPI=192 TARNWICK_WINEPREFIX="$build/wineprefix-density" -L density &
wait

status=0
summary=""
for name in main monitors density; do
    log="$build/check-$name.log"
    echo "== $name session"
    cat "$log"
    again=$(second_runs "$log")
    if [ -n "$again" ]; then
        echo
        echo "Passed only on its second run (a fault of the test or of the program; the failed run's output is above):"
        echo "$again" | sed 's/^/    /'
        summary="$summary$(echo "$again" | sed "s/^/    /; s/\$/ ($name session)/")"$'\n'
    fi
    [ "$(cat "$log.status")" = 0 ] || { status=1; summary="$summary    the $name session failed"$'\n'; }
done
if [ -s "$short_failures" ]; then
    echo
    echo "Test programs that failed in under 50 ms (exit code, time, error output; also in $short_failures):"
    sed 's/^/    /' "$short_failures"
    summary="$summary    $(grep -c '^== ' "$short_failures") run(s) failed in under 50 ms (see above)"$'\n'
fi
echo
if [ "$status" = 0 ] && [ -z "$summary" ]; then
    echo "check: every test passed on its first run"
elif [ "$status" = 0 ]; then
    echo "check: every test passed, but these only on their second run:"
    printf '%s' "$summary"
else
    echo "check: FAILED"
    printf '%s' "$summary"
fi
exit $status
