#!/bin/bash
# Runs the dock. With a display ($DISPLAY) it runs there, in the user's own
# wine prefix ($WINEPREFIX or ~/.wine), until it is ended from its About box.
# Without one it runs on a virtual display of its own for a few seconds and
# writes a screenshot.
#
# TARNWICK_CONFIG=file runs it instead in a demonstration prefix under the
# build directory, with that file as its configuration.
set -u
build=$(cd "$1" && pwd)
exe="$build/tarnwick.exe"

if [ -n "${TARNWICK_CONFIG:-}" ]; then
    export TARNWICK_WINEPREFIX="$build/demo-prefix"
    config=$(cd "$(dirname "$TARNWICK_CONFIG")" && pwd)/$(basename "$TARNWICK_CONFIG")
fi

if [ -n "${DISPLAY:-}" ]; then
    if [ -n "${TARNWICK_CONFIG:-}" ]; then
        exec "$(dirname "$0")/wine-session.sh" "$build" --current-display bash -c \
            'mkdir -p "$WINEPREFIX/drive_c/windows" && cp "$0" "$WINEPREFIX/drive_c/windows/Tarnwk16.ini" && wine "$1"' \
            "$config" "$exe"
    fi
    echo "tarnwick: running on $DISPLAY; end it from the title slot's About box (Exit Tarnwick)"
    exec wine "$exe"
fi

shot="$build/screenshot.png"
export TARNWICK_WINEPREFIX="${TARNWICK_WINEPREFIX:-$build/run-prefix}"
"$(dirname "$0")/wine-session.sh" "$build" --own-display bash -c '
    if [ -n "$0" ]; then
        mkdir -p "$WINEPREFIX/drive_c/windows"
        cp "$0" "$WINEPREFIX/drive_c/windows/Tarnwk16.ini"
    fi
    wine "$1" & pid=$!
    sleep 4
    import -window root "$2"
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    true' "${config:-}" "$exe" "$shot"
if [ -f "$shot" ]; then
    echo "tarnwick: no display, so the dock ran on a virtual one; its screenshot is $shot"
else
    echo "tarnwick: the screenshot could not be taken" >&2
    exit 1
fi
