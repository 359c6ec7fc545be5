// The Window Exit Options dialog: the options of the Exit Windows slot.
#pragma once
#include <windows.h>

// The dialog procedure of WINEXITOPTIONSDLG.
INT_PTR CALLBACK WINEXITOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the dialog modally, owned by owner: 1 after OK (settings written), 0 after Cancel.
INT_PTR OpenWinExitOptionsDialog(HWND owner);
