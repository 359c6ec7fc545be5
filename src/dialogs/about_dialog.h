// The About box: the version, the dock instance, and the only way to end the program.
#pragma once
#include <windows.h>

// The dialog procedure of ABOUTDOCKDLG; lParam of WM_INITDIALOG is the root dock's window.
INT_PTR CALLBACK ABOUTDOCKDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the About box modally, owned by owner (a dock window or a dialog), for
// the root dock that "Exit Tarnwick" destroys. Returns 1 after OK; after
// "Exit Tarnwick" the box has gone with the root dock's window.
INT_PTR OpenAboutDialog(HWND owner);
