// Asks Windows about, or does something to, a top-level window found by its
// exact title, for the end-to-end tests:
//   winctl hide TITLE      hide it (exit 0 when found)
//   winctl visible TITLE   exit 0 when it is visible, 1 when hidden, 2 when not found
//   winctl centre TITLE ID prints the screen centre "x y" of its control ID
//   winctl close TITLE     asks it to close (WM_CLOSE)
//   winctl exstyle TITLE   prints its extended style in hexadecimal
//   winctl text TITLE      prints the text of a message box (UTF-8)
//   winctl handle TITLE    prints its handle (hexadecimal, as "at" prints it)
// or by its handle (hexadecimal, as the probe logs it):
//   winctl window HANDLE   prints "x y width height iconic zoomed topmost visible"
//                          (the last four 0 or 1); exit 2 when it is no window
//   winctl shut HANDLE     asks it to close (WM_CLOSE)
//   winctl minimise HANDLE minimises it
//   winctl at X Y          prints the handle of the top-level window that a
//                          click at screen point X,Y would reach
// or the window that has the foreground:
//   winctl foreground      prints its title (UTF-8); exit 2 when none has it
// or by its class, the first top-level window of that class:
//   winctl class CLASS     prints "x y width height visible"; exit 2 when none
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

// The window whose handle is written in hexadecimal, or none.
static HWND WindowFromHex(const wchar_t* text)
{
    HWND wnd = (HWND)(UINT_PTR)wcstoull(text, nullptr, 16);
    return IsWindow(wnd) ? wnd : nullptr;
}

// Prints the window's place and size on the screen.
static void PrintRect(HWND wnd)
{
    RECT r;
    GetWindowRect(wnd, &r);
    printf("%ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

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
    if (argc == 4 && wcscmp(argv[1], L"at") == 0) {
        POINT at = {_wtoi(argv[2]), _wtoi(argv[3])};
        HWND wnd = GetAncestor(WindowFromPoint(at), GA_ROOT);
        if (!wnd) return 2;
        printf("%llx\n", (unsigned long long)(UINT_PTR)wnd);
        return 0;
    }
    if (argc == 2 && wcscmp(argv[1], L"foreground") == 0) {
        HWND wnd = GetForegroundWindow();
        if (!wnd) return 2;
        wchar_t title[512];
        GetWindowTextW(wnd, title, 512);
        char utf8[2048];
        int n = WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, nullptr, nullptr);
        printf("%s\n", n > 0 ? utf8 : "");
        return 0;
    }
    if (argc != 3) return 3;
    if (wcscmp(argv[1], L"minimise") == 0) {
        HWND wnd = WindowFromHex(argv[2]);
        if (!wnd) return 2;
        ShowWindow(wnd, SW_MINIMIZE);
        return 0;
    }
    if (wcscmp(argv[1], L"window") == 0 || wcscmp(argv[1], L"shut") == 0) {
        HWND wnd = WindowFromHex(argv[2]);
        if (!wnd) return 2;
        if (argv[1][0] == L's') {
            PostMessageW(wnd, WM_CLOSE, 0, 0);
            return 0;
        }
        PrintRect(wnd);
        bool topmost = (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        printf(" %d %d %d %d\n", IsIconic(wnd) ? 1 : 0, IsZoomed(wnd) ? 1 : 0, topmost ? 1 : 0,
               IsWindowVisible(wnd) ? 1 : 0);
        return 0;
    }
    if (wcscmp(argv[1], L"class") == 0) {
        HWND wnd = FindWindowW(argv[2], nullptr);
        if (!wnd) return 2;
        PrintRect(wnd);
        printf(" %d\n", IsWindowVisible(wnd) ? 1 : 0);
        return 0;
    }
    HWND wnd = FindWindowW(nullptr, argv[2]);
    if (!wnd) return 2;
    if (wcscmp(argv[1], L"exstyle") == 0) {
        printf("%lx\n", (unsigned long)GetWindowLongW(wnd, GWL_EXSTYLE));
        return 0;
    }
    if (wcscmp(argv[1], L"handle") == 0) {
        printf("%llx\n", (unsigned long long)(UINT_PTR)wnd);
        return 0;
    }
    if (wcscmp(argv[1], L"hide") == 0) {
        ShowWindow(wnd, SW_HIDE);
        return 0;
    }
    if (wcscmp(argv[1], L"close") == 0) {
        PostMessageW(wnd, WM_CLOSE, 0, 0);
        return 0;
    }
    if (wcscmp(argv[1], L"visible") == 0) return IsWindowVisible(wnd) ? 0 : 1;
    if (wcscmp(argv[1], L"text") == 0) {
        // A message box's text is its static control 0xFFFF.
        wchar_t text[2048];
        if (!GetDlgItemTextW(wnd, 0xFFFF, text, 2048)) return 2;
        char utf8[8192];
        int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
        if (n > 0) printf("%s\n", utf8);
        return 0;
    }
    return 3;
}
