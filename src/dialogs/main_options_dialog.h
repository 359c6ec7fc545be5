// The Main Options dialog: the global switches, and the root dock's
// orientation, scale and slot count, which change on the dock while the
// dialog is open and go back on Cancel.
#pragma once
#include "model/records.h"

// The dialog procedure of MAINOPTIONSDLG; lParam of WM_INITDIALOG is the root dock's DockRecord.
INT_PTR CALLBACK MAINOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the dialog modally, owned by owner, for the root dock: 1 after OK
// (switches stored, Z order set, settings and slot count written), 0 after
// Cancel (count, scale and orientation put back, nothing written).
INT_PTR OpenMainOptionsDialog(HWND owner, DockRecord* dock);

// What a right click on the title slot does: hides the popped-out sub-docks
// below the root dock, suspends the title pop-ups, runs the dialog owned by
// the root dock's window and resumes the pop-ups. Returns the dialog's result.
INT_PTR OpenMainOptionsFromTitleSlot(HWND wnd, DockRecord* dock);
