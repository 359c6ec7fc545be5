#!/bin/sh
# Runs clang-tidy (the checks of .clang-tidy) on every file of src/ that the
# build compiles, as build/compile_commands.json compiles it, several at a
# time; fails when any finding is left, printing each.
#   tools/tidy.sh BUILD_DIR [JOBS]
set -u
build=$1
jobs=${2:-$(nproc)}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
commands="$build/compile_commands.json"
[ -f "$commands" ] || { echo "tidy: no $commands (build first)"; exit 1; }

# clang parses as the cross compiler does: its target, and the C++ library
# headers of the mingw-w64 compiler (clang finds the C headers itself).
compiler=$(sed -n 's/.*"command": "\([^ ]*\) .*/\1/p' "$commands" | head -n 1)
set -- --extra-arg=--target=x86_64-w64-mingw32
for dir in $("$compiler" -E -x c++ -v - </dev/null 2>&1 | sed -n '/^#include <...>/,/^End of search/p' | grep '^ ' | grep 'c++'); do
    set -- "$@" "--extra-arg=-isystem$dir"
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Every file of src/ in the compile commands, once.
sed -n 's/.*"file": "\([^"]*\)".*/\1/p' "$commands" | grep "^$source_dir/src/" | sort -u >"$out/files"
[ -s "$out/files" ] || { echo "tidy: no file of src/ in $commands"; exit 1; }
# One clang-tidy a file; its findings (and only those) kept in a file of its own.
xargs -P "$jobs" -I{} sh -c 'file=$0 build=$1 out=$2; shift 2
    clang-tidy -p "$build" --quiet "$@" "$file" >"$out/$(echo "$file" | tr / _).log" 2>&1 || echo "$file" >>"$out/failed"' \
    {} "$build" "$out" "$@" \
    <"$out/files"
if [ -s "$out/failed" ]; then
    for file in $(sort "$out/failed"); do
        grep -v '^[0-9]* warnings\? \(and [0-9]* errors\? \)\?generated\.$' "$out/$(echo "$file" | tr / _).log"
    done
    echo "tidy: findings in $(wc -l <"$out/failed") of $(wc -l <"$out/files") files"
    exit 1
fi
echo "tidy: $(wc -l <"$out/files") files of src/, no findings"
