#!/bin/sh
# Fails when a source file includes a header of a layer above its own.
# The layers, lowest first; a folder may include its own headers and those of
# any layer below it, never above:
#   readers  the portable readers of outside files (the INI text, icons, the
#            hot key, dropped names as arguments): plain C++, no <windows.h>,
#            so they build natively too
#   model    records, settings, registry, identifiers, messages
#   config   the INI engine and what is stored (uses model)
#   dock     dock windows: creation, geometry, painting, sub-docks (uses config)
#   launch builtin    starting programs, dropped files; built-in slots, titles (use dock)
#   dialogs  the option dialogs (use any of those)
#   window   the window procedure, gestures, start-up: the only layer that opens dialogs
#
#   tools/check-layers.sh [SOURCE_DIR]     (default: src beside this script)
# One awk over every file: the test command runs it beside timing-sensitive
# tests, so it starts no process per file.
set -u
src=${1:-$(dirname "$0")/../src}

set --
for file in "$src"/*/*.cpp "$src"/*/*.h; do
    [ -f "$file" ] && set -- "$@" "$file"
done
[ $# -gt 0 ] || exit 0

awk '
function rank(folder) {
    if (folder == "readers") return 0
    if (folder == "model") return 1
    if (folder == "config") return 2
    if (folder == "dock") return 3
    if (folder == "launch" || folder == "builtin") return 4
    if (folder == "dialogs") return 5
    if (folder == "window") return 6
    if (folder == "resources") return -1
    return "none"
}
FNR == 1 {
    n = split(FILENAME, parts, "/")
    folder = parts[n - 1]
    own = rank(folder)
    split("", seen)
    if (own == "none") {
        print "check-layers: " FILENAME " is in a folder with no layer (" folder ")"
        bad = 1
    }
}
folder == "readers" && /^[ \t]*#[ \t]*include[ \t]*<(windows|win[a-z0-9_]*|shellapi|commctrl|direct)\.h>/ {
    print "check-layers: " FILENAME " includes a platform header (readers/ is portable code)"
    bad = 1
}
own != "none" && /^[ \t]*#[ \t]*include[ \t]*"[a-z_]*\// {
    used = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", used)
    sub(/\/.*/, "", used)
    if (used in seen) next
    seen[used] = 1
    other = rank(used)
    if (other != "none" && used != folder && other >= own) {
        print "check-layers: " FILENAME " includes " used "/ (" folder " may use only the layers below it)"
        bad = 1
    }
}
END { exit bad }
' "$@"
