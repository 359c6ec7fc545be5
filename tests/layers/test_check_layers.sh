#!/bin/sh
# The layer check passes on the tree as it is and fails on an include that
# runs up, naming the file, whichever layer it is planted in, and on files
# that include each other in a circle.
set -u
source_dir=$1
check="$source_dir/tools/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

cp -R "$source_dir/src" "$work/src"
if ! sh "$check" "$work/src" >"$work/out" 2>&1; then
    echo "the unchanged tree fails the check:"; cat "$work/out"; failed=1
fi

# Each case: the file that gets the include, and the header it names; an
# include that runs up, or (the last cases) one the layers allow that closes
# a circle of files, of two files or more, in a source file or a header.
while read -r file header; do
    rm -rf "$work/src"
    cp -R "$source_dir/src" "$work/src"
    printf '#include "%s"\n' "$header" >>"$work/src/$file"
    if sh "$check" "$work/src" >"$work/out" 2>&1; then
        echo "an include of $header in $file passed the check"; failed=1
    elif ! grep -q "src/$file includes" "$work/out"; then
        echo "the check failed on $file without naming it:"; cat "$work/out"; failed=1
    fi
done <<'CASES'
model/text.h config/profile.h
model/registry.cpp boxes/messages.h
boxes/messages.cpp config/profile.h
boxes/messages.h dock/geometry.h
config/profile.cpp dock/geometry.h
dock/geometry.cpp builtin/titles.h
dock/paint.cpp launch/launch.h
launch/launch.cpp builtin/titles.h
builtin/titles.cpp dialogs/about_dialog.h
builtin/titles.cpp window/gesture.h
dialogs/browse.cpp window/gesture.h
dock/geometry.cpp dock/auto_hide.h
model/text.cpp model/registry.h
model/text.h model/records.h
window/startup.cpp window/dockwinproc.h
CASES

# Every way around an include: a path up from the file's folder, angle
# brackets, an extern declaration or a function declared at file scope in a
# source file, and an extern in a header that its folder does not define.
while IFS='|' read -r file text; do
    rm -rf "$work/src"
    cp -R "$source_dir/src" "$work/src"
    printf '%b\n' "$text" >>"$work/src/$file"
    if sh "$check" "$work/src" >"$work/out" 2>&1; then
        echo "$text in $file passed the check"; failed=1
    elif ! grep -q "src/$file" "$work/out"; then
        echo "the check failed on $file without naming it:"; cat "$work/out"; failed=1
    fi
done <<'CASES'
dock/paint.cpp|#include "../window/gesture.h"
dock/paint.cpp|#include "./../window/gesture.h"
config/profile.cpp|#include <dock/geometry.h>
model/text.cpp|#include <window/drag.h>
dock/paint.cpp|extern short SlotDragging;
builtin/titles.cpp|    extern void OpenAboutDialog(HWND owner);
dock/paint.cpp|LRESULT OnDockPress(HWND wnd, DockRecord* dock,\n                    WPARAM wParam, LPARAM lParam);
launch/launch.cpp|void EndDockMove(DockRecord*, short, short) noexcept;
dock/paint.h|extern short SlotDragging;
CASES

# The portable readers include no platform header.
for header in windows.h shellapi.h; do
    rm -rf "$work/src"
    cp -R "$source_dir/src" "$work/src"
    printf '#include <%s>\n' "$header" >>"$work/src/readers/icon_reader.cpp"
    if sh "$check" "$work/src" >"$work/out" 2>&1; then
        echo "an include of <$header> in readers/ passed the check"; failed=1
    elif ! grep -q "src/readers/icon_reader.cpp includes" "$work/out"; then
        echo "the check failed on readers/ without naming the file:"; cat "$work/out"; failed=1
    fi
done

# A file in a folder of no layer is refused too.
rm -rf "$work/src"
cp -R "$source_dir/src" "$work/src"
mkdir "$work/src/extra"
printf '#include "model/text.h"\n' >"$work/src/extra/stray.cpp"
if sh "$check" "$work/src" >"$work/out" 2>&1; then
    echo "a file in a folder of no layer passed the check"; failed=1
fi
exit $failed
