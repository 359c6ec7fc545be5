#include "dialogs/browse.h"
#include "boxes/messages.h"
#include "model/text.h"
#include <string.h>
#include <wchar.h>

// Filter pairs, description then pattern, each ending with a zero and the list with a second one.
static const wchar_t ICON_FILTER[] =
    L"Executables (*.EXE)\0*.EXE\0Icon Files (*.ICO)\0*.ICO\0DLL's (*.DLL)\0*.DLL\0";
static const wchar_t APP_FILTER[] =
    L"Executables (*.EXE)\0*.EXE\0Batch Files (*.BAT)\0*.BAT\0PIF Files (*.PIF)\0*.PIF\0"
    L"DOS .COM Files (*.COM)\0*.COM\0";
static_assert(sizeof ICON_FILTER <= sizeof(((BrowseRequest*)0)->Filter), "icon filter fits");
static_assert(sizeof APP_FILTER <= sizeof(((BrowseRequest*)0)->Filter), "program filter fits");

void FillBrowseRequest(BrowseRequest* request, BrowseKind kind, HWND owner, const wchar_t* name)
{
    memset(request, 0, sizeof *request);
    // The literal's own terminator is the list's second zero.
    if (kind == BROWSE_ICON_FILE)
        memcpy(request->Filter, ICON_FILTER, sizeof ICON_FILTER);
    else
        memcpy(request->Filter, APP_FILTER, sizeof APP_FILTER);
    TextCopy(request->File, name);
    // C:\APPS\EDIT.EXE starts in C:\APPS, C:\EDIT.EXE in C: (the current
    // directory of drive C), and a name without a backslash is passed whole.
    TextCopy(request->InitialDir, name);
    wchar_t* last = wcsrchr(request->InitialDir, L'\\');
    if (last) *last = 0;

    OPENFILENAMEW* ofn = &request->Request;
    ofn->lStructSize = sizeof(OPENFILENAMEW);
    ofn->hwndOwner = owner;
    ofn->lpstrFilter = request->Filter;
    ofn->nFilterIndex = 1;
    ofn->lpstrFile = request->File;
    ofn->nMaxFile = BROWSE_FILE_SIZE;
    ofn->lpstrFileTitle = request->FileTitle;
    ofn->nMaxFileTitle = BROWSE_FILE_TITLE_SIZE;
    ofn->lpstrInitialDir = request->InitialDir;
    ofn->lpstrTitle = kind == BROWSE_ICON_FILE ? L"Select an Icon File" : L"Select a File";
    ofn->Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
}

// The common dialog library is loaded at the first Browse, not at start-up:
// importing it costs every start tens of milliseconds and megabytes of memory
// for two buttons that most sessions never press. It stays loaded after.
typedef BOOL(WINAPI* OpenFileFunction)(OPENFILENAMEW*);

static OpenFileFunction OpenFileDialog()
{
    static OpenFileFunction open;
    if (open) return open;
    HMODULE library = LoadLibraryW(L"comdlg32.dll");
    if (library) open = (OpenFileFunction)(void*)GetProcAddress(library, "GetOpenFileNameW");
    return open;
}

// Runs the common dialog for the name; the chosen path replaces the name only
// when the dialog succeeded and the path differs from the name, case aside.
static short Browse(BrowseKind kind, HWND owner, wchar_t* name)
{
    BrowseRequest request;
    FillBrowseRequest(&request, kind, owner, name);
    OpenFileFunction open = OpenFileDialog();
    if (!open) {
        ShowError(owner, L"Error, the file dialog could not be opened (comdlg32.dll).");
        return 0;
    }
    BOOL chosen = open(&request.Request);
    // A cancelled dialog leaves the old name in the file buffer, and one that
    // failed may have written anything there: neither replaces the name.
    if (CompareStringOrdinal(request.File, -1, name, -1, TRUE) == CSTR_EQUAL) return 0;
    if (!chosen) return 0;
    TextCopy(name, BROWSE_FILE_SIZE, request.File);
    return (short)chosen;
}

short BrowseIconFile(HWND owner, wchar_t* name)
{
    return Browse(BROWSE_ICON_FILE, owner, name);
}

short BrowseAppFile(HWND owner, wchar_t* name)
{
    return Browse(BROWSE_APP_FILE, owner, name);
}
