// The program the launch tests start. It records its command line, its
// current directory and its main window into a log file, then waits to be
// closed (or gives up after a minute).
//
// The log file is named by the environment variable TARNWICK_PROBE_LOG, or is
// "probe-log.txt" beside the program. Each start appends one block, UTF-8:
//   cmdline=<the whole command line>
//   cwd=<current directory>
//   hwnd=<main window, hexadecimal>
//   end
#include <windows.h>
#include <stdio.h>
#include <wchar.h>

static const UINT_PTR GIVE_UP_TIMER = 1;

static LRESULT CALLBACK ProbeWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_TIMER: DestroyWindow(wnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

static void LogPath(wchar_t* path, DWORD size)
{
    if (GetEnvironmentVariableW(L"TARNWICK_PROBE_LOG", path, size) - 1 < size - 1) return;
    DWORD n = GetModuleFileNameW(nullptr, path, size);
    wchar_t* slash = wcsrchr(path, L'\\');
    if (n == 0 || n >= size || !slash) {
        wcsncpy(path, L"probe-log.txt", size - 1);
        path[size - 1] = 0;
        return;
    }
    slash[1] = 0;
    wcsncat(path, L"probe-log.txt", size - 1 - wcslen(path));
}

static void AppendUtf8(HANDLE file, const wchar_t* label, const wchar_t* text)
{
    char buf[8192];
    int n = WideCharToMultiByte(CP_UTF8, 0, label, -1, buf, sizeof buf, nullptr, nullptr);
    DWORD written;
    if (n > 0) WriteFile(file, buf, (DWORD)n - 1, &written, nullptr);
    n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, sizeof buf, nullptr, nullptr);
    if (n > 0) WriteFile(file, buf, (DWORD)n - 1, &written, nullptr);
    WriteFile(file, "\r\n", 2, &written, nullptr);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ProbeWndProc;
    wc.hInstance = instance;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = L"TarnwickProbe";
    RegisterClassW(&wc);
    HWND wnd = CreateWindowW(wc.lpszClassName, L"Tarnwick Probe", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             300, 200, nullptr, nullptr, instance, nullptr);
    ShowWindow(wnd, show);
    UpdateWindow(wnd);

    wchar_t path[MAX_PATH], cwd[MAX_PATH], hwnd[32];
    LogPath(path, MAX_PATH);
    if (!GetCurrentDirectoryW(MAX_PATH, cwd)) cwd[0] = 0;
    swprintf(hwnd, 32, L"%llx", (unsigned long long)(UINT_PTR)wnd);
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        AppendUtf8(file, L"cmdline=", GetCommandLineW());
        AppendUtf8(file, L"cwd=", cwd);
        AppendUtf8(file, L"hwnd=", hwnd);
        AppendUtf8(file, L"end", L"");
        CloseHandle(file);
    }
    SetTimer(wnd, GIVE_UP_TIMER, 60000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
