#!/bin/sh
# The import check passes on the shipped program and fails on one that imports
# SHELL32 and COMDLG32 the plain way, naming both functions.
#   test_check_imports.sh SOURCE_DIR OBJDUMP PROGRAM.exe PLAIN_IMPORTS.exe
set -u
check="$1/tools/check-imports.sh"
failed=0
if ! out=$(sh "$check" "$2" "$3" 2>&1); then
    echo "the shipped program fails the check:"; echo "$out"; failed=1
fi
if out=$(sh "$check" "$2" "$4" 2>&1); then
    echo "a program with plain SHELL32 and COMDLG32 imports passed the check"; failed=1
else
    for name in "SHELL32.DLL: SHGetFolderPathW" "COMDLG32.DLL: GetOpenFileNameW"; do
        echo "$out" | grep -q "$name" || { echo "the check did not name $name:"; echo "$out"; failed=1; }
    done
fi
exit $failed
