// One dialog of the program at a time. Docks own no windows, so a modal
// dialog disables only the dock that owns it and every other dock still takes
// clicks and keys: each way of opening a dialog from a dock asks here first.
#pragma once
#include <windows.h>

// The program's open dialog or message box (the one that takes input when
// one is opened from inside another); 0 when none is open.
HWND FindOpenDialog();

// True when a dialog is open already: it is brought forward, and the caller
// opens nothing.
bool RefuseWhileDialogOpen();
