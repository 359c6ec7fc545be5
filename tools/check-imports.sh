#!/bin/sh
# Fails when the program imports what Windows 7 lacks: SHCORE and the density
# functions of later versions (GetDpiForWindow, GetDpiForMonitor, the
# awareness contexts). The program looks those up as it runs (src/model/density.cpp);
# an import would keep it from starting on Windows 7 at all.
#   tools/check-imports.sh OBJDUMP PROGRAM.exe
set -u
imports=$("$1" -p "$2") || { echo "check-imports: cannot read $2"; exit 1; }
echo "$imports" | grep -q "DLL Name: USER32.dll" || { echo "check-imports: $2 has no import table"; exit 1; }
bad=$(echo "$imports" | grep -i -E "DLL Name: shcore|GetDpiFor|DpiAwareness|GetSystemDpiForProcess|EnableNonClientDpiScaling")
if [ -n "$bad" ]; then
    echo "check-imports: $2 imports what Windows 7 lacks:"
    echo "$bad"
    exit 1
fi
exit 0
