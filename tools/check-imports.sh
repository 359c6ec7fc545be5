#!/bin/sh
# Fails when the program imports what Windows 7 lacks: SHCORE and the density
# functions of later versions (GetDpiForWindow, GetDpiForMonitor, the
# awareness contexts). The program looks those up as it runs (src/model/density.cpp);
# an import would keep it from starting on Windows 7 at all.
# Fails too on any plain import of SHELL32, COMDLG32, OLE32 or VERSION: the
# shell, OLE and version libraries are imported through the delay-load lists
# (cmake/*_delay.def) and the common dialog library is loaded at the first
# Browse, so none is loaded at start; one function linked through the plain
# import loads it at every start.
#   tools/check-imports.sh OBJDUMP PROGRAM.exe
set -u
imports=$("$1" -p "$2") || { echo "check-imports: cannot read $2"; exit 1; }
echo "$imports" | grep -q "DLL Name: USER32.dll" || { echo "check-imports: $2 has no import table"; exit 1; }
status=0
bad=$(echo "$imports" | grep -i -E "DLL Name: shcore|GetDpiFor|DpiAwareness|GetSystemDpiForProcess|EnableNonClientDpiScaling")
if [ -n "$bad" ]; then
    echo "check-imports: $2 imports what Windows 7 lacks:"
    echo "$bad"
    status=1
fi
# The functions of each plainly imported library follow its "DLL Name" line.
plain=$(echo "$imports" | awk '
    /DLL Name:/ { dll = toupper($3); next }
    dll ~ /^(SHELL32|COMDLG32|OLE32|VERSION)\.DLL$/ && NF == 3 && $1 ~ /^[0-9a-f]+$/ { print dll ": " $3 }')
if [ -n "$plain" ]; then
    echo "check-imports: $2 loads at every start what it needs only later (plain imports):"
    echo "$plain"
    status=1
fi
exit $status
