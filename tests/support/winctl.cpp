// Asks Windows about, or does something to, a top-level window found by its
// exact title, for the end-to-end tests:
//   winctl hide TITLE      hide it (exit 0 when found)
//   winctl visible TITLE   exit 0 when it is visible, 1 when hidden, 2 when not found
#include <windows.h>
#include <wchar.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) return 3;
    HWND wnd = FindWindowW(nullptr, argv[2]);
    if (!wnd) return 2;
    if (wcscmp(argv[1], L"hide") == 0) {
        ShowWindow(wnd, SW_HIDE);
        return 0;
    }
    if (wcscmp(argv[1], L"visible") == 0) return IsWindowVisible(wnd) ? 0 : 1;
    return 3;
}
