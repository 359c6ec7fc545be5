#!/bin/sh
# Runs every fuzz target of the native build for SECONDS, side by side, each
# on its corpus (kept in the build between runs) with the seeds of the tree
# and any FILEs given added. Prints every finding with the command that
# replays it, and the lines of the readers the corpora reach.
#   tools/fuzz.sh BUILD SECONDS [FILE...]
# BUILD is the native build (build/native). Exits 1 when anything was found.
set -u
build=$1
seconds=$2
shift 2
source=$(cd "$(dirname "$0")/.." && pwd)
native="$source/tests/native"
given="$build/given"
rm -rf "$given"
mkdir -p "$given"
for file in "$@"; do
    [ -f "$file" ] || { echo "tarnwick fuzz: no such file: $file" >&2; exit 2; }
    cp "$file" "$given/"
done

# The seeds of each target: its own in the tree, the kept findings, and
# those made by the build from the tree's test files.
seeds_of() {
    local dirs="$native/seeds/$1 $native/findings/$1" dir
    case $1 in
    ini) dirs="$dirs $build/seeds/ini" ;;
    icon) dirs="$dirs $build/seeds/icon $build/seeds/resources $build/seeds/resources/fixture-icons" ;;
    esac
    for dir in $dirs; do [ -d "$dir" ] && echo "$dir"; done
}

targets=$(cd "$native/fuzz" && ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//')
for t in $targets; do
    mkdir -p "$build/corpus/$t" "$build/findings/$t"
    rm -f "$build/findings/$t"/*
    # -rss_limit_mb: a reader that asks for more memory than that is a finding too.
    "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" $(seeds_of "$t") "$given" \
        >"$build/fuzz_$t.log" 2>&1 &
done
wait

status=0
for t in $targets; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz_$t.log")
    cov=$(grep -o 'cov: [0-9]*' "$build/fuzz_$t.log" | tail -1)
    found=$(ls "$build/findings/$t" 2>/dev/null)
    if [ -n "$found" ]; then
        status=1
        echo "fuzz $t: FOUND after ${runs:-?} runs (log: $build/fuzz_$t.log)"
        grep -E '^(SUMMARY|==[0-9]+==ERROR)|\.cpp:[0-9]+: ' "$build/fuzz_$t.log" | head -5 | sed 's/^/    /'
        for f in $found; do
            echo "    replay: $build/fuzz_$t $build/findings/$t/$f"
            echo "    keep it as a test once fixed: cp $build/findings/$t/$f tests/native/findings/$t/<name>"
        done
    elif ! grep -q '^Done [0-9]* runs\|^stat::' "$build/fuzz_$t.log"; then
        status=1
        echo "fuzz $t: did not run (log: $build/fuzz_$t.log)"
        tail -5 "$build/fuzz_$t.log" | sed 's/^/    /'
    else
        echo "fuzz $t: no finding in $seconds s, ${runs:-?} runs, $cov, corpus $(ls "$build/corpus/$t" | wc -l) files"
    fi
done

# The lines of the readers that the corpora reach.
cover="$build/coverage"
rm -rf "$cover"
mkdir -p "$cover"
for t in $targets; do
    LLVM_PROFILE_FILE="$cover/$t.profraw" "$build/cover_$t" -runs=0 "$build/corpus/$t" $(seeds_of "$t") "$given" \
        >"$cover/$t.log" 2>&1
    llvm-profdata merge -o "$cover/$t.profdata" "$cover/$t.profraw" 2>/dev/null || continue
    echo "coverage of fuzz $t (lines of src/readers/ reached by its corpus):"
    llvm-cov report "$build/cover_$t" -instr-profile="$cover/$t.profdata" "$source/src/readers" 2>/dev/null |
        awk 'NR > 2 && $1 != "" && $1 !~ /^-/ { n = split($1, p, "/"); printf "    %-22s lines %s of %s (%s)\n", p[n], $8 - $9, $8, $10 }'
done
exit $status
