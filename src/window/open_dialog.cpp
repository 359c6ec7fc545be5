#include "window/open_dialog.h"
#include <wchar.h>

// The class of every dialog and message box, the common dialogs included.
static const wchar_t DIALOG_CLASS[] = L"#32770";

static BOOL CALLBACK TakeDialog(HWND wnd, LPARAM lParam)
{
    wchar_t name[sizeof DIALOG_CLASS / sizeof DIALOG_CLASS[0] + 1];
    if (!GetClassNameW(wnd, name, (int)(sizeof name / sizeof name[0])) || wcscmp(name, DIALOG_CLASS) != 0) return TRUE;
    HWND* found = (HWND*)lParam;
    // A dialog opened from inside another disables it: the enabled one is the
    // one in use.
    if (!*found || IsWindowEnabled(wnd)) *found = wnd;
    return !IsWindowEnabled(wnd);
}

HWND FindOpenDialog()
{
    HWND found = 0;
    // Every dialog of the program runs on its one thread, as top-level windows.
    EnumThreadWindows(GetCurrentThreadId(), TakeDialog, (LPARAM)&found);
    return found;
}

bool RefuseWhileDialogOpen()
{
    HWND open = FindOpenDialog();
    if (!open) return false;
    SetForegroundWindow(open);
    return true;
}
