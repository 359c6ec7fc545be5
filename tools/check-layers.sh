#!/bin/sh
# Fails when a source file includes a header of a layer above its own.
# The layers, lowest first; a folder may include its own headers and those of
# any layer below it, never above:
#   model    records, settings, registry, identifiers, messages
#   config   the INI engine and what is stored (uses model)
#   dock     dock windows: creation, geometry, painting, sub-docks (uses config)
#   launch builtin    starting programs, dropped files; built-in slots, titles (use dock)
#   dialogs  the option dialogs (use any of those)
#   window   the window procedure, gestures, start-up: the only layer that opens dialogs
#
#   tools/check-layers.sh [SOURCE_DIR]     (default: src beside this script)
set -u
src=${1:-$(dirname "$0")/../src}

rank() {
    case $1 in
        model) echo 0 ;; config) echo 1 ;; dock) echo 2 ;;
        launch|builtin) echo 3 ;; dialogs) echo 4 ;; window) echo 5 ;;
        resources) echo -1 ;;
        *) echo "" ;;
    esac
}

bad=0
for file in "$src"/*/*.cpp "$src"/*/*.h; do
    [ -f "$file" ] || continue
    folder=$(basename "$(dirname "$file")")
    own=$(rank "$folder")
    if [ -z "$own" ]; then
        echo "check-layers: $file is in a folder with no layer ($folder)"
        bad=1
        continue
    fi
    for used in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_]*\)\/.*/\1/p' "$file" | sort -u); do
        other=$(rank "$used")
        [ -z "$other" ] && continue
        if [ "$used" != "$folder" ] && [ "$other" -ge "$own" ]; then
            echo "check-layers: $file includes $used/ ($folder may use only the layers below it)"
            bad=1
        fi
    done
done
exit $bad
