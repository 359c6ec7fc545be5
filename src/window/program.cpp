#include "window/program.h"
#include "launch/shortcut.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/activation.h"
#include "dock/dock_create.h"
#include "window/dockwinproc.h"
#include "window/startup.h"
#include "model/scoped.h"
#include "model/settings.h"
#include "model/text.h"
#include "resource.h"

// Win32 has no previous instance to ask for: a named mutex made at start-up
// tells a second start that the program is already running.
// The name carries the version: another version is another program.
static const wchar_t INSTANCE_MUTEX_NAME[] = L"Local\\Tarnwick v" TARNWICK_VERSION_TEXT L" (16 Bit) instance";

void FormDockClassName()
{
    TextFormat(DockClassName, L"Tarnwick v%ls %ls", TARNWICK_VERSION_TEXT, L"(16 Bit)");
}

bool RegisterDockClass(HINSTANCE instance)
{
    WNDCLASSW wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DOCKWINPROC;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, TARNWICK_ICON_APP);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = DockClassName;
    return RegisterClassW(&wc) != 0;
}

// Brings the root dock of the instance that is already running into view.
// That instance restores and raises its own docks: a window shown from here
// would be activated, and under Wine an activated dock is handed to the
// window manager (gone from the other workspaces).
static void ShowRunningInstance()
{
    FormDockClassName();
    wchar_t title[160];
    TextFormat(title, L"%ls [%ls]", DockClassName, L"1");
    HWND wnd = FindWindowW(DockClassName, title);
    if (wnd) PostMessageW(wnd, WM_BRINGINTOVIEW, 0, 0);
}

bool PrepareDocks(HINSTANCE instance)
{
    AppInstance = instance;
    DockInstance = 1;
    FormDockClassName();
    SampleScreenMetrics();
    return RegisterDockClass(instance);
}

int TarnwickMain(HINSTANCE instance)
{
    // Held while the program runs: a second start finds it.
    ScopedHandle mutex(CreateMutexW(nullptr, FALSE, INSTANCE_MUTEX_NAME));
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        ShowRunningInstance();
        return EXIT_ALREADY_RUNNING;
    }
    DockInstance = 1;
    FormDockClassName();
    SampleScreenMetrics();
    {
        ProfileUpdate update;
        ReadGlobalSettings();
    }
    if (!RegisterDockClass(instance)) return EXIT_NORMAL;
    AppInstance = instance;

    InstallDockActivationGuard();
    HWND root = StartRootDock();
    if (!root) EndProgram(EXIT_DOCK_FAILED);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    RemoveDockActivationGuard();
    EndCom();
    return (int)msg.wParam;
}
