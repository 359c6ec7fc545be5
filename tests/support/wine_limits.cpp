// The smallest programs that show what Wine does with a window under a
// window manager, for tests/e2e/test_wine_window_manager.sh:
//   wine_limits activated     a popup shown activated ("Limit Activated")
//   wine_limits unactivated   a popup shown without activation ("Limit Plain")
//   wine_limits owner         a popup shown without activation ("Limit Owner")
//                             that owns a captioned window shown activated
//                             ("Limit Owned"); the popup is then moved
//   wine_limits appbar        a popup along the top edge ("Limit Bar") that
//                             reserves it through SHAppBarMessage; prints
//                             "new N work L,T,R,B -> L,T,R,B" (the work area
//                             before and after ABM_SETPOS)
// Each runs until it is asked to close, or for 30 seconds.
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <wchar.h>

static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

static HWND Make(const wchar_t* title, DWORD style, HWND owner, int x)
{
    return CreateWindowExW(0, L"WineLimits", title, style, x, 100, 120, 60, owner, 0, GetModuleHandleW(nullptr),
                           nullptr);
}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) return 3;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = L"WineLimits";
    if (!RegisterClassW(&wc)) return 1;
    const DWORD popup = WS_POPUP | WS_BORDER;
    if (wcscmp(argv[1], L"activated") == 0) {
        ShowWindow(Make(L"Limit Activated", popup, nullptr, 100), SW_SHOW);
    } else if (wcscmp(argv[1], L"unactivated") == 0) {
        ShowWindow(Make(L"Limit Plain", popup, nullptr, 100), SW_SHOWNA);
    } else if (wcscmp(argv[1], L"owner") == 0) {
        HWND owner = Make(L"Limit Owner", popup, nullptr, 100);
        ShowWindow(owner, SW_SHOWNA);
        ShowWindow(Make(L"Limit Owned", WS_OVERLAPPEDWINDOW, owner, 400), SW_SHOW);
        SetWindowPos(owner, 0, 110, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (wcscmp(argv[1], L"appbar") == 0) {
        HWND bar = CreateWindowExW(WS_EX_TOOLWINDOW, L"WineLimits", L"Limit Bar", popup, 0, 0, 1024, 40, nullptr, 0,
                                   GetModuleHandleW(nullptr), nullptr);
        ShowWindow(bar, SW_SHOWNA);
        RECT before, after;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &before, 0);
        APPBARDATA data = {};
        data.cbSize = sizeof data;
        data.hWnd = bar;
        data.uCallbackMessage = WM_APP;
        UINT_PTR added = SHAppBarMessage(ABM_NEW, &data);
        data.uEdge = ABE_TOP;
        SetRect(&data.rc, 0, 0, 1024, 40);
        SHAppBarMessage(ABM_QUERYPOS, &data);
        SHAppBarMessage(ABM_SETPOS, &data);
        Sleep(500);
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &after, 0);
        printf("new %d work %ld,%ld,%ld,%ld -> %ld,%ld,%ld,%ld\n", added ? 1 : 0, before.left, before.top, before.right,
               before.bottom, after.left, after.top, after.right, after.bottom);
        fflush(stdout);
        // Up a while longer, for the window manager's work area to be read.
        Sleep(3000);
        SHAppBarMessage(ABM_REMOVE, &data);
        return 0;
    } else {
        return 3;
    }
    SetTimer(nullptr, 0, 30000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER) break;
        DispatchMessageW(&msg);
    }
    return 0;
}
