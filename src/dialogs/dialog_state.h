// A dialog's state lives in a record of its own: the caller of DialogBoxParam
// makes it and hands it over as the creation parameter, and the dialog keeps
// it in its DWLP_USER. A second dialog, or one opened from inside another,
// has its own and never clears this one's.
#pragma once
#include <windows.h>

// The dialog's record: taken from WM_INITDIALOG's parameter, then read back
// from the window; null for the messages that come before WM_INITDIALOG.
template <class State> State* DialogState(HWND dlg, UINT msg, LPARAM lParam)
{
    if (msg == WM_INITDIALOG) SetWindowLongPtrW(dlg, DWLP_USER, lParam);
    return (State*)GetWindowLongPtrW(dlg, DWLP_USER);
}
