#!/bin/bash
# Runs every benchmark program of the build, one after the other.
set -e
build=$1
status=0
for bench in "$build"/bench/bench_*.exe; do
    [ -e "$bench" ] || continue
    echo "== $(basename "$bench" .exe)"
    wine "$bench" | tr -d '\r' || status=1
done
exit $status
