#!/bin/bash
# Crash safety: a program that moves a sub-dock with its whole tree between
# two slots as fast as it can is killed at random moments, 200 times. After
# each kill the file must be, byte for byte, the state before or after a
# move: never a mix, never empty, never unreadable; and the temporary file a
# killed save leaves is removed by the next start, so they never pile up.
# Then the real program starts beside such a leftover and removes it, and
# only it.
source "$(dirname "$0")/lib.sh"
KILLS=${TARNWICK_CRASH_KILLS:-200}
work=$(mktemp -d)
file="$work/Tarnwk16.ini"
winfile=$(winepath -w "$file")

# The tree: slot 1.4 holds a sub-dock with 20 programs and a sub-dock of 20 more.
python3 - "$file" <<'PY'
import sys
out = ["[Global 1]", "MaxDockSize=24", "[Slot 1.1]", "AppName=c:\\windows\\notepad.exe", "Title=Kept"]
out += ["[Slot 1.4]", "SlotType=SubDock", "Title=Moving", "[Dock Options 1.4]", "SlotCount=24"]
for i in range(1, 21):
    out += ["[Slot 1.4.%d]" % i, "AppName=c:\\windows\\notepad.exe", "CmdLine=file%d.txt" % i, "Title=Program %d" % i]
out += ["[Slot 1.4.21]", "SlotType=SubDock", "[Dock Options 1.4.21]", "SlotCount=20"]
for i in range(1, 21):
    out += ["[Slot 1.4.21.%d]" % i, "AppName=c:\\windows\\regedit.exe", "Title=Inner %d" % i]
open(sys.argv[1], "w", newline="").write("\r\n".join(out) + "\r\n")
PY

# The two states a move goes between, as the program writes them: after the
# second and the third move the file's layout no longer changes.
wine "$BUILD/crashprobe.exe" "$winfile" 2 || fail "the probe could not make its moves"
cp "$file" "$work/at-1.4.ini"
wine "$BUILD/crashprobe.exe" "$winfile" 1
cp "$file" "$work/at-1.7.ini"
cmp -s "$work/at-1.4.ini" "$work/at-1.7.ini" && fail "a move did not change the file"

seen4=0; seen7=0; bad=0; left=0
for n in $(seq "$KILLS"); do
    wine "$BUILD/crashprobe.exe" "$winfile" >/dev/null 2>&1 &
    pid=$!
    sleep "0.$(printf '%02d' $((RANDOM % 30 + 5)))"
    kill_child "$pid" KILL
    wait "$pid" 2>/dev/null
    if cmp -s "$file" "$work/at-1.4.ini"; then
        seen4=$((seen4 + 1))
    elif cmp -s "$file" "$work/at-1.7.ini"; then
        seen7=$((seen7 + 1))
    else
        bad=$((bad + 1))
        fail "kill $n: the file is neither state ($(wc -c <"$file") bytes)"
        cp "$file" "$BUILD/crash-$n.ini"
        cp "$work/at-1.4.ini" "$file"
    fi
    # At most the one of the last kill: each start removes those before it.
    tmps=$(ls "$work"/*.tmp 2>/dev/null | wc -l)
    [ "$tmps" -gt 1 ] && fail "kill $n: $tmps temporary files are left"
    [ "$tmps" -gt 0 ] && left=$((left + 1))
done
# Both states were seen, so kills really fell between and inside moves.
[ "$seen4" -gt 0 ] && [ "$seen7" -gt 0 ] || fail "only one state seen ($seen4 at 1.4, $seen7 at 1.7)"
pass "$KILLS kills: $seen4 left the tree at 1.4, $seen7 at 1.7, $bad broken; $left left a temporary file, each gone at the next start"

# The program itself, started after a kill in the middle of a save of its
# own file: the leftover goes, files of other names stay.
cp "$work/at-1.4.ini" "$INI"
winini=$(winepath -w "$INI")
for n in $(seq 100); do
    wine "$BUILD/crashprobe.exe" "$winini" >/dev/null 2>&1 &
    pid=$!
    sleep "0.$(printf '%02d' $((RANDOM % 30 + 5)))"
    kill_child "$pid" KILL
    wait "$pid" 2>/dev/null
    ls "$WINDIR"/Tarnwk16.ini.[0-9]*.tmp >/dev/null 2>&1 && break
done
if ls "$WINDIR"/Tarnwk16.ini.[0-9]*.tmp >/dev/null 2>&1; then
    touch "$WINDIR/Tarnwk16.ini.mine.tmp" "$WINDIR/Other.ini.1234.tmp" "$WINDIR/Tarnwk16.ini.1234.bak"
    start_journey_dock || fail "the dock did not start after the kill"
    if ls "$WINDIR"/Tarnwk16.ini.[0-9]*.tmp >/dev/null 2>&1; then
        fail "the start left the temporary file of the killed save: $(ls "$WINDIR" | grep tmp | tr '\n' ' ')"
    else
        pass "the start removed the temporary file the killed save left"
    fi
    [ -e "$WINDIR/Tarnwk16.ini.mine.tmp" ] && [ -e "$WINDIR/Other.ini.1234.tmp" ] && [ -e "$WINDIR/Tarnwk16.ini.1234.bak" ] &&
        pass "files of other names stay" || fail "the start removed a file that is not a save's"
    stop_dock
    rm -f "$WINDIR/Tarnwk16.ini.mine.tmp" "$WINDIR/Other.ini.1234.tmp" "$WINDIR/Tarnwk16.ini.1234.bak" "$INI"
else
    fail "100 kills left no temporary file to remove"
fi
rm -rf "$work"
finish
