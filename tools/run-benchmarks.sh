#!/bin/bash
# Runs every benchmark program of the build, one after the other, then prints
# the rows they measured from outside the program as one table: the case, the
# figure, what it is measured against (the floor and the ratio) and the goal.
# Fails, saying which, when a benchmark fails or a row's figure was not taken.
set -u
build=$1
status=0
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
for bench in "$build"/bench/bench_*.exe; do
    [ -e "$bench" ] || continue
    name=$(basename "$bench" .exe)
    echo "== $name"
    wine "$bench" | tr -d '\r' | tee -a "$rows" | grep -v '^row: '
    [ "${PIPESTATUS[0]}" = 0 ] || { echo "FAILED: $name"; status=1; }
done

echo
echo "== what the dock costs, measured from outside the program"
echo "| Case | Measured | Against | Goal |"
echo "|---|---|---|---|"
sed -n 's/^row: \(.*\)$/| \1 |/p' "$rows"
# Every case of the table must have its row.
while read -r case; do
    grep -q "^row: $case |" "$rows" || { echo "FAILED: no figure for \"$case\""; status=1; }
done <<'CASES'
no configuration file
typical file (12 slots, 3 sub-docks of 8)
full tree, 33 x 32, 11 icon files
one dock of 999 filled slots (50 on screen)
33 docks at MaxDockSize 999, 32 slots each
idle with ten marked programs running
idle with slot titles on, the pointer away from the docks
one save of the full tree, from the release to the file in place
drag, program CPU per pointer move
CASES
exit $status
