#!/bin/bash
# tools/test-session.sh records a run of a test program that fails in under
# 50 ms (exit code, time, error output) and passes the exit code on; a run
# that passes, is skipped, or fails after 50 ms or more leaves no record. A
# stand-in for wine plays each kind of run.
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A temporary folder of the test's own: the test programs running beside it
# (this check's and any other's) make their copies of the error output in the
# shared one while it looks.
mkdir -p "$work/bin" "$work/build" "$work/tmp"
failed=0

# run EXIT_CODE SLEEP: the stand-in writes one line to each stream, sleeps and
# ends with the code; gives test-session.sh's exit code.
run() {
    printf '#!/bin/sh\necho "out of the program"\necho "error of the program" >&2\nsleep %s\nexit %s\n' "$2" "$1" >"$work/bin/wine"
    chmod +x "$work/bin/wine"
    PATH="$work/bin:$PATH" TMPDIR="$work/tmp" TARNWICK_SESSION=1 "$source_dir/tools/test-session.sh" "$work/build" "$work/build/test_x.exe" --arg \
        >"$work/out" 2>"$work/err"
}

# code, sleep, whether it is recorded
while read -r code pause recorded; do
    rm -f "$work/build/short-failures.log"
    run "$code" "$pause"
    got=$?
    [ "$got" = "$code" ] || { echo "exit $code after $pause s came back as $got"; failed=1; }
    grep -q "out of the program" "$work/out" || { echo "exit $code: the program's output was lost"; failed=1; }
    grep -q "error of the program" "$work/err" || { echo "exit $code: the program's error output was lost"; failed=1; }
    if [ "$recorded" = yes ]; then
        log="$work/build/short-failures.log"
        if [ ! -f "$log" ]; then
            echo "exit $code after $pause s: no record"; failed=1
        elif ! grep -q "test_x.exe --arg ended in [0-9]* ms with exit code $code" "$log" ||
            ! grep -qx "error of the program" "$log" || ! grep -q "^load: " "$log"; then
            echo "exit $code after $pause s: the record lacks the code, the error output or the load:"; cat "$log"; failed=1
        fi
        grep -q "failure in under 50 ms" "$work/err" || { echo "exit $code: the test's output does not name the record"; failed=1; }
    elif [ -f "$work/build/short-failures.log" ]; then
        echo "exit $code after $pause s was recorded:"; cat "$work/build/short-failures.log"; failed=1
    fi
done <<'CASES'
3 0 yes
1 0 yes
0 0 no
77 0 no
4 0.3 no
CASES
[ -z "$(find "$work/tmp" -maxdepth 1 -name 'test-session-stderr.*' 2>/dev/null)" ] ||
    { echo "a copy of the error output was left behind"; failed=1; }
exit $failed
