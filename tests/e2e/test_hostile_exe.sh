#!/bin/bash
# The real program on hostile configuration files (random mutations of the
# example): each time it must come up with its dock or a clear message within
# a few seconds, must not crash, and must not write the file while loading.
source "$(dirname "$0")/lib.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
python3 - "$source_dir/examples/Tarnwk16.ini" "$work" <<'PY'
import random, sys
seed = open(sys.argv[1], 'rb').read()
out = sys.argv[2]
def mutate(b, r):
    k = r.randrange(8)
    if k == 0: return b[:r.randrange(len(b) + 1)]
    if k == 1:
        b = bytearray(b)
        for _ in range(r.randrange(1, 60)): b[r.randrange(len(b))] = r.randrange(256)
        return bytes(b)
    if k == 2:
        i = r.randrange(len(b) + 1); return b[:i] + bytes(r.randrange(256) for _ in range(r.randrange(4000))) + b[i:]
    if k == 3: return b + b'\r\nTitle=' + b'x' * r.randrange(10000, 200000) + b'\r\n'
    if k == 4:
        chain, ident = b'', b'1.1'
        for _ in range(r.randrange(30, 60)):
            chain += b'[Slot ' + ident + b']\r\nSlotType=SubDock\r\n'
            ident += b'.1'
        return chain + b
    if k == 5:
        nums = [b'0', b'-1', b'32767', b'65535', b'-32768', b'99999999999', b'', b'abc']
        return b'[Global 1]\r\nMaxDockSize=' + r.choice(nums) + b'\r\nSlotScale=' + r.choice(nums) + \
               b'\r\nTitleTImer=' + r.choice(nums) + b'\r\n' + b
    if k == 6: return b'\xff\xfe' + b.replace(b'\r\n', b'\r\x00\n\x00')
    return b * r.randrange(2, 40)
for n in range(20):
    r = random.Random(n)
    b = seed
    for _ in range(r.randrange(1, 3)): b = mutate(b, r)
    open('%s/%02d.ini' % (out, n), 'wb').write(b)
PY

started=0; told=0
for f in "$work"/*.ini; do
    cp "$f" "$INI"
    start_dock
    outcome=""
    for _ in $(seq 80); do
        if xdotool search --onlyvisible --name "$ROOT_TITLE" >/dev/null 2>&1; then outcome=dock; break; fi
        if xdotool search --onlyvisible --name '^Tarnwick Error$' >/dev/null 2>&1; then outcome=told; break; fi
        kill -0 "$DOCK_PID" 2>/dev/null || { outcome=ended; break; }
        sleep 0.1
    done
    case "$outcome" in
        dock) started=$((started + 1)) ;;
        told) told=$((told + 1)) ;;
        ended) wait "$DOCK_PID"; fail "$(basename "$f"): the program ended with $? while loading" ;;
        *) fail "$(basename "$f"): neither a dock nor a message within 8 s" ;;
    esac
    stop_dock
    cmp -s "$f" "$INI" || fail "$(basename "$f"): loading wrote the file"
done
pass "20 hostile files: $started started, $told told the user"
rm -rf "$work" "$INI"
finish
