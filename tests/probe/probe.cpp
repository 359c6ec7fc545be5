// The program the launch tests start. It records its command line, its
// current directory and its main window into a log file, then waits to be
// closed (or gives up after a minute).
//
// The log file is named by the environment variable TARNWICK_PROBE_LOG, or is
// "probe-log.txt" beside the program. Each start appends one block, UTF-8:
//   cmdline=<the whole command line>
//   cwd=<current directory>
//   hwnd=<main window, hexadecimal>
//   pid=<process id, decimal>
//   show=<the show command it was started with, decimal>
//   end
// Options anywhere in the command line:
//   --hidden  the main window is made but never shown
//   --dde     also serves DDE as application "TarnwickProbe", topic "System";
//             every execute it receives appends the line "dde=<command>"
#include <windows.h>
#include <ddeml.h>
#include <stdio.h>
#include <wchar.h>

static const UINT_PTR GIVE_UP_TIMER = 1;
static wchar_t LogFile[MAX_PATH];
static DWORD DdeInstance;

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

static HANDLE OpenLog()
{
    return CreateFileW(LogFile, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Accepts every conversation on our topic and logs each execute command.
static HDDEDATA CALLBACK ProbeDdeCallback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    switch (type) {
    case XTYP_CONNECT: return (HDDEDATA)TRUE;
    case XTYP_EXECUTE: {
        wchar_t command[1024] = {};
        DWORD size = DdeGetData(data, nullptr, 0, 0);
        if (size >= sizeof command) size = sizeof command - sizeof(wchar_t);
        DdeGetData(data, (LPBYTE)command, size, 0);
        HANDLE file = OpenLog();
        if (file != INVALID_HANDLE_VALUE) {
            AppendUtf8(file, L"dde=", command);
            CloseHandle(file);
        }
        return (HDDEDATA)DDE_FACK;
    }
    }
    return nullptr;
}

// Registers the DDE service the document association of the tests points at.
static void ServeDde()
{
    if (DdeInitializeW(&DdeInstance, ProbeDdeCallback, APPCLASS_STANDARD | CBF_SKIP_ALLNOTIFICATIONS, 0) !=
        DMLERR_NO_ERROR)
        return;
    HSZ service = DdeCreateStringHandleW(DdeInstance, L"TarnwickProbe", CP_WINUNICODE);
    DdeNameService(DdeInstance, service, nullptr, DNS_REGISTER);
    DdeFreeStringHandle(DdeInstance, service);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    const wchar_t* commandLine = GetCommandLineW();
    LogPath(LogFile, MAX_PATH);
    if (wcsstr(commandLine, L"--dde")) ServeDde();

    WNDCLASSW wc = {};
    wc.lpfnWndProc = ProbeWndProc;
    wc.hInstance = instance;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = L"TarnwickProbe";
    RegisterClassW(&wc);
    HWND wnd = CreateWindowW(wc.lpszClassName, L"Tarnwick Probe", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             300, 200, nullptr, nullptr, instance, nullptr);
    if (!wcsstr(commandLine, L"--hidden")) {
        ShowWindow(wnd, show);
        UpdateWindow(wnd);
    }

    wchar_t cwd[MAX_PATH], hwnd[32], pid[16], shown[16];
    if (!GetCurrentDirectoryW(MAX_PATH, cwd)) cwd[0] = 0;
    swprintf(hwnd, 32, L"%llx", (unsigned long long)(UINT_PTR)wnd);
    swprintf(pid, 16, L"%lu", GetCurrentProcessId());
    swprintf(shown, 16, L"%d", show);
    HANDLE file = OpenLog();
    if (file != INVALID_HANDLE_VALUE) {
        AppendUtf8(file, L"cmdline=", commandLine);
        AppendUtf8(file, L"cwd=", cwd);
        AppendUtf8(file, L"hwnd=", hwnd);
        AppendUtf8(file, L"pid=", pid);
        AppendUtf8(file, L"show=", shown);
        AppendUtf8(file, L"end", L"");
        CloseHandle(file);
    }
    SetTimer(wnd, GIVE_UP_TIMER, 60000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (DdeInstance) DdeUninitialize(DdeInstance);
    return 0;
}
