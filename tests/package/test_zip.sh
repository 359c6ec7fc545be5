#!/bin/sh
# The Windows package as a user unpacks it: packs it (make zip's CPack run),
# then reads the executable's headers (objdump -p) and the read-me's bytes.
#   tests/package/test_zip.sh BUILD_DIR OBJDUMP MAJOR MINOR
set -u
build=$1 objdump=$2 major=$3 minor=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

(cd "$build" && cpack -G ZIP -C Release >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
zip=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$work/cpack.log")
[ -f "$zip" ] || { echo "FAIL: no zip made"; exit 1; }
python3 -m zipfile -e "$zip" "$work/unpacked" || { echo "FAIL: the zip cannot be unpacked"; exit 1; }
exe="$work/unpacked/tarnwick/tarnwick.exe"
[ -f "$exe" ] || { echo "FAIL: the zip holds no tarnwick/tarnwick.exe"; exit 1; }
headers=$("$objdump" -p "$exe") || { echo "FAIL: objdump cannot read the program"; exit 1; }
field() { echo "$headers" | awk -v name="$1" '$1 == name { print $2; exit }'; }

echo "$headers" | grep -q 'file format pei-x86-64' && pass "a 64-bit Windows program" || fail "not a 64-bit program"
[ "$(field Subsystem)" = 00000002 ] && pass "a GUI program (subsystem 2)" || fail "subsystem $(field Subsystem)"
[ "$(field MajorSubsystemVersion).$(field MinorSubsystemVersion)" = 6.1 ] &&
    pass "subsystem version 6.1, Windows 7" ||
    fail "subsystem version $(field MajorSubsystemVersion).$(field MinorSubsystemVersion)"
[ "$(field MajorOSystemVersion).$(field MinorOSystemVersion)" = 6.1 ] && pass "operating system version 6.1" ||
    fail "operating system version $(field MajorOSystemVersion).$(field MinorOSystemVersion)"
[ "$(field MajorImageVersion).$(field MinorImageVersion)" = "$major.$minor" ] &&
    pass "image version $major.$minor, the project's" ||
    fail "image version $(field MajorImageVersion).$(field MinorImageVersion), not $major.$minor"
# Stripped: no symbol left (objdump lists each as "[  n](sec ...").
[ "$("$objdump" -t "$exe" 2>/dev/null | grep -c '^\[')" = 0 ] && pass "stripped" || fail "the program keeps its symbols"
sh "$(dirname "$0")/../../tools/check-imports.sh" "$objdump" "$exe" && pass "imports nothing Windows 7 lacks" ||
    fail "imports"
echo "$headers" | grep -q 'DLL Name: ' && ! echo "$headers" | grep -q -i 'DLL Name: libwinpthread' &&
    pass "needs no DLL beside it" || fail "needs a DLL beside it"

readme="$work/unpacked/tarnwick/README.txt"
[ -f "$readme" ] && [ -f "$work/unpacked/tarnwick/tarnwick16.ico" ] && pass "with its read-me and icon" ||
    fail "the read-me or the icon is missing"
lines=$(wc -l <"$readme")
crlf=$(grep -c "$(printf '\r')\$" "$readme")
[ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] && pass "the read-me has Windows line ends" ||
    fail "$crlf of $lines read-me lines end in CR LF"
[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
