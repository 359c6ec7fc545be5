// The Mail Check Options dialog: the mail box file of the Mail slot, how often
// it is checked and whether new mail beeps.
#pragma once
#include "model/records.h"

// The dialog procedure of MAILOPTIONSDLG; lParam of WM_INITDIALOG is the DockRecord of the root dock.
INT_PTR CALLBACK MAILOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the dialog modally, owned by owner, for the dock whose window carries the
// mail timer (the root dock): 1 after OK (settings written, timer restarted), 0 after Cancel.
INT_PTR OpenMailOptionsDialog(HWND owner, DockRecord* dock);
