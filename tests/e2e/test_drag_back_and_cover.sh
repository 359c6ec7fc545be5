#!/bin/bash
# Real mouse input through X on a slot drag: a slot dragged off the dock and
# back to the very pixel where it was pressed stays where it was; while a slot
# is dragged, another window shown over the dock and taken away leaves the
# slot's place empty, and the slot comes back when let go on its own place.
source "$(dirname "$0")/lib.sh"

write_ini "[Global 1]" "RootDockLeft=200" "RootDockTop=200" "MaxDockSize=4" \
    "[Slot 1.1]" "AppName=c:\\windows\\notepad.exe" "RunTimeDir=c:\\windows" "IconFile=c:\\windows\\notepad.exe" \
    "[Slot 1.2]" "AppName=c:\\windows\\regedit.exe" "RunTimeDir=c:\\windows" "IconFile=c:\\windows\\regedit.exe"
before=$(cat "$INI")

start_journey_dock || { fail "the root dock did not appear"; finish; }
# Centres of slots #1 and #2 (indices 1 and 2).
cx=$(slot_x 1)
cy=$(slot_y)
cx2=$(slot_x 2)
shot="$SCRATCH/shot.png"
snap "$shot"
picture=$(pixel "$shot" "$cx" "$cy")
picture2=$(pixel "$shot" "$cx2" "$cy")
[ "$picture" != "192,192,192" ] && [ "$picture2" != "192,192,192" ] && pass "slots #1 and #2 show their pictures" ||
    fail "slot #1 or #2 shows no picture before the drags ($picture, $picture2)"

# Moves the pointer in steps from $1,$2 to $3,$4 with the button held.
glide() {
    local k
    for k in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $(($1 + ($3 - $1) * k / 8)) $(($2 + ($4 - $2) * k / 8)) sleep 0.05
    done
}

# Off the dock and back to the press pixel, then let go.
xdotool mousemove "$cx" "$cy" sleep 0.3 mousedown 1 sleep 0.2
glide "$cx" "$cy" 600 550
xdotool sleep 0.3
glide 600 550 "$cx" "$cy"
xdotool mousemove "$cx" "$cy" sleep 0.3 mouseup 1
sleep 0.7
[ "$(cat "$INI")" = "$before" ] && pass "dragged off and back to the press pixel, the slot stays in the file" ||
    fail "the drag back to the press pixel changed the file: $(section "Slot 1.1" | head -2 | tr '\n' ' ')"
snap "$shot"
[ "$(pixel "$shot" "$cx" "$cy")" = "$picture" ] && pass "and it shows its picture" ||
    fail "after the drag back the slot shows $(pixel "$shot" "$cx" "$cy")"

# Slot #2 dragged away, another window covers the dock and goes.
xdotool mousemove "$cx2" "$cy" sleep 0.3 mousedown 1 sleep 0.2
glide "$cx2" "$cy" 600 550
xdotool sleep 0.3
xmessage -geometry 300x120+150+150 "covering the dock" &
cover=$!
sleep 1
kill "$cover" 2>/dev/null
wait "$cover" 2>/dev/null
sleep 0.7
snap "$shot"
if plain "$shot" $((cx2 - 12)) $((cy - 12)) 24 24 && [ "$(pixel "$shot" "$cx2" "$cy")" = "192,192,192" ]; then
    pass "while dragged, the slot's place stays empty after another window covered it"
else
    fail "the dragged slot's place shows $(pixel "$shot" "$cx2" "$cy") after the dock was covered"
fi
glide 600 550 "$cx2" "$cy"
xdotool mousemove $((cx2 + 2)) "$cy" sleep 0.3 mouseup 1
sleep 0.7
[ "$(cat "$INI")" = "$before" ] && pass "let go on its own place, nothing changes" ||
    fail "the drag back onto its own place changed the file"
snap "$shot"
[ "$(pixel "$shot" "$cx2" "$cy")" = "$picture2" ] && pass "and its picture is back" ||
    fail "after the drag the slot shows $(pixel "$shot" "$cx2" "$cy")"
finish
