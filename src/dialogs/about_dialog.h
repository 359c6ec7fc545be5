// The About box (ABOUTDOCKDLG), opened from the title slot and from the Main
// Options dialog; its "Exit Tarnwick" button ends the program.
#pragma once
#include <windows.h>

// Opens the About box, modal, owned by the root dock's window, which it is also
// given as its parameter.
void OpenAboutDialog(HWND owner);
