// The Sub-Dock Options dialog: edits a sub-dock slot's icon and title on a
// working copy and its sub-dock's slot count live on the shown sub-dock, or
// removes the sub-dock with every dock inside it.
#pragma once
#include "model/records.h"

// The dialog procedure of SUBDOCKOPTIONSDLG; lParam of WM_INITDIALOG is the SlotRecord.
INT_PTR CALLBACK SUBDOCKOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the dialog modally, owned by owner (the slot's dock window), on a
// sub-dock slot whose sub-dock and the docks below it are hidden: 1 after OK
// and Remove Sub-Dock, 0 after Cancel (the slot count put back, nothing written).
INT_PTR OpenSubDockOptionsDialog(HWND owner, SlotRecord* slot);
