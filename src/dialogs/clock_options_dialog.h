// The Clock Options dialog: a place for the options of the Clock slot, which has none yet.
#pragma once
#include <windows.h>

// The dialog procedure of CLOCKOPTIONSDLG.
INT_PTR CALLBACK CLOCKOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the dialog modally, owned by owner; returns 1 however it was closed.
INT_PTR OpenClockOptionsDialog(HWND owner);
