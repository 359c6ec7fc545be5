#!/bin/bash
# Makes the README's pictures of the dock: the example configuration
# (examples/Tarnwk16.ini) run as ./tarnwick demo runs it on a virtual display,
# cropped round the root dock at 200,100:
#   docs/dock.png          at 96 dpi
#   docs/dock-192dpi.png   at 192 dpi (the same file: SlotScale 38)
#   docs/dock-scale76.png  at 96 dpi with SlotScale 76
# and of every dialog as the same file shows them (docs/dialog-*.png, made by
# the build's dialog_pictures program).
#   tools/make-screenshots.sh BUILD_DIR     (after a build of the program)
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs the demo with configuration $1 at density $2 and crops $3 (WxH+X+Y) into $4.
shoot() {
    rm -f "$build/screenshot.png"
    env -u DISPLAY TARNWICK_CONFIG="$1" TARNWICK_DPI="$2" "$here/tools/run-dock.sh" "$build" >/dev/null
    # No time chunks: the same picture makes the same file.
    convert "$build/screenshot.png" -crop "$3" +repage -define png:exclude-chunks=date,time "$4"
}

sed 's/^SlotScale=38/SlotScale=76/' "$here/examples/Tarnwk16.ini" >"$scratch/Tarnwk16.ini"
shoot "$here/examples/Tarnwk16.ini" 96 420x60+190+90 "$here/docs/dock.png"
shoot "$here/examples/Tarnwk16.ini" 192 840x120+180+80 "$here/docs/dock-192dpi.png"
shoot "$scratch/Tarnwk16.ini" 96 840x120+180+80 "$here/docs/dock-scale76.png"
# The dialogs, at 96 dpi, from the demo's prefix.
winpath() { echo "Z:$1" | tr / '\\'; }
env -u DISPLAY TARNWICK_WINEPREFIX="$build/demo-prefix" "$here/tools/wine-session.sh" "$build" --own-display \
    wine "$build/dialog_pictures.exe" "$(winpath "$scratch")" "$(winpath "$here/examples/Tarnwk16.ini")" >/dev/null
for picture in "$scratch"/*.bmp; do
    convert "$picture" -define png:exclude-chunks=date,time "$here/docs/dialog-$(basename "${picture%.bmp}").png"
done
# The demo's prefix goes back to 96 dpi for ./tarnwick demo.
env -u DISPLAY TARNWICK_WINEPREFIX="$build/demo-prefix" "$here/tools/wine-session.sh" "$build" --own-display true
