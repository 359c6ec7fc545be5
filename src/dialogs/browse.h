// Browsing for a slot's icon file or program file with the common open-file
// dialog, starting from the name the working copy already has.
#pragma once
#include <windows.h>
#include <commdlg.h>

enum {
    // The name buffers the wrappers fill: IconFile and AppName of a slot.
    BROWSE_FILE_SIZE = 128,
    BROWSE_FILE_TITLE_SIZE = 256,
    BROWSE_INITIAL_DIR_SIZE = 256,
    BROWSE_FILTER_SIZE = 256,
};

// Which of the two wrappers a request is for.
enum BrowseKind { BROWSE_ICON_FILE, BROWSE_APP_FILE };

// One open-file request and the buffers it points into; filled in place,
// never copied.
struct BrowseRequest {
    OPENFILENAMEW Request;
    wchar_t Filter[BROWSE_FILTER_SIZE];
    wchar_t File[BROWSE_FILE_SIZE];
    wchar_t FileTitle[BROWSE_FILE_TITLE_SIZE];
    wchar_t InitialDir[BROWSE_INITIAL_DIR_SIZE];
};

// Fills the request the wrapper of that kind gives the common dialog for the
// name: its filters, the name as the file, the name cut at its last backslash
// as the initial directory, the title and the flags; every other field zero.
void FillBrowseRequest(BrowseRequest* request, BrowseKind kind, HWND owner, const wchar_t* name);

// Let the user pick an icon file (BrowseIconFile) or a program file
// (BrowseAppFile), owned by owner, starting from the name in the buffer of
// BROWSE_FILE_SIZE characters. Nonzero when a file other than the buffer's,
// case aside, was chosen: the buffer then holds its full path. 0 otherwise,
// the buffer unchanged.
short BrowseIconFile(HWND owner, wchar_t* name);
short BrowseAppFile(HWND owner, wchar_t* name);
