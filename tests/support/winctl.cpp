// Asks Windows about, or does something to, a top-level window found by its
// exact title, for the end-to-end tests:
//   winctl hide TITLE      hide it (exit 0 when found)
//   winctl visible TITLE   exit 0 when it is visible, 1 when hidden, 2 when not found
//   winctl centre TITLE ID prints the screen centre "x y" of its control ID
//   winctl close TITLE     asks it to close (WM_CLOSE)
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc == 4 && wcscmp(argv[1], L"centre") == 0) {
        HWND wnd = FindWindowW(nullptr, argv[2]);
        HWND control = wnd ? GetDlgItem(wnd, _wtoi(argv[3])) : nullptr;
        if (!control) return 2;
        RECT r;
        GetWindowRect(control, &r);
        printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return 0;
    }
    if (argc != 3) return 3;
    HWND wnd = FindWindowW(nullptr, argv[2]);
    if (!wnd) return 2;
    if (wcscmp(argv[1], L"hide") == 0) {
        ShowWindow(wnd, SW_HIDE);
        return 0;
    }
    if (wcscmp(argv[1], L"close") == 0) {
        PostMessageW(wnd, WM_CLOSE, 0, 0);
        return 0;
    }
    if (wcscmp(argv[1], L"visible") == 0) return IsWindowVisible(wnd) ? 0 : 1;
    return 3;
}
