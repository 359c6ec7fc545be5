// Removed Slots: the removals kept (dock/removals.h), newest first with their
// titles, any one of which is put back by "Put Back" or a double click.
#pragma once
#include <windows.h>

// The dialog procedure of REMOVALSDLG.
INT_PTR CALLBACK REMOVALSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the dialog modally, owned by owner. 1 when a removal was put back.
INT_PTR OpenRemovalsDialog(HWND owner);
