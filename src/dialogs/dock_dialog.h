// Runs the program's modal dialogs. A dialog opened for a dock is owned by a
// stand-in of the dock (dock/activation.h), not by the dock, and the dock is
// disabled while it is up, as its owner would be.
#pragma once
#include <windows.h>

// DialogBoxParamW with the program's instance, for a dock or any other owner.
INT_PTR RunDockDialog(const wchar_t* name, HWND owner, DLGPROC proc, LPARAM param);

// The dock a dialog was opened for (its owner, or the dock its owner stands in for).
HWND DialogDock(HWND dlg);
