// A program that imports SHELL32 and COMDLG32 the plain way, for the import
// check's own test: the check must refuse it.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

int main()
{
    wchar_t folder[MAX_PATH];
    OPENFILENAMEW open = {};
    open.lStructSize = sizeof open;
    // Never true: the calls are there for their imports only.
    if (GetTickCount() == 1) {
        SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
        GetOpenFileNameW(&open);
    }
    return MessageBeep(0) ? 0 : 1;
}
