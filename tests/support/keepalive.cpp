// Keeps one wine process alive, with a hidden window and a message loop, for
// the whole test run: every other wine start is then quick.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = L"TarnwickTestKeepAlive";
    RegisterClassW(&wc);
    CreateWindowW(wc.lpszClassName, L"keep-alive", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}
