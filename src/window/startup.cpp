#include "window/startup.h"
#include "launch/shortcut.h"
#include "builtin/titles.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/activation.h"
#include "dock/auto_hide.h"
#include "dock/dock_load.h"
#include "dock/slot_persistence.h"
#include "dock/dock_create.h"
#include "window/dockwinproc.h"
#include "window/keyboard.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "launch/running.h"
#include "model/messages.h"
#include "model/registry.h"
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

// Set from the root dock's start until the posted rest of the start-up runs:
// it runs once, whoever else posts the message.
static short StartupPending;

HWND StartRootDock()
{
    StartupPending = 0;
    wchar_t rootID[16];
    TextFormat(rootID, L"%d", (int)DockInstance);
    // The hidden sub-docks' pictures wait until they are first wanted, and
    // their windows, with the title pop-up, until the root dock is on the
    // screen: the rest of the start-up is the first message the root dock
    // takes from its queue, and posted messages are taken before any input.
    DeferSubDockPictures = 1;
    DeferSubDockWindows = 1;
    HWND root = CreateDock(0, 0, rootID);
    DeferSubDockWindows = 0;
    DeferSubDockPictures = 0;
    if (!root) return 0;
    // Shown unactivated: under Wine an activated window is handed to the
    // window manager, and a managed dock hides on every other workspace.
    ShowWindow(root, SW_SHOWNA);
    // A window with no client area may get no paint at all, so neither the
    // first placing nor the rest of the start-up waits for one.
    DockRecord* rootDock = FindDock(root);
    if (rootDock) PlaceRootDockOnce(rootDock);
    UpdateWindow(root);
    StartupPending = 1;
    PostMessageW(root, WM_FINISHSTARTUP, 0, 0);
    return root;
}

LRESULT OnFinishStartup(DockRecord* dock)
{
    if (dock->IsSubDock || !StartupPending) return 0;
    StartupPending = 0;
    // As the root dock's were, the hidden sub-docks' pictures wait until they
    // are first wanted.
    DeferSubDockPictures = 1;
    // While a box says that a dock cannot be made, the root dock on the
    // screen takes no clicks or drops: the tree is not whole yet.
    BoxDisabledWnd = dock->DockWnd;
    MakeDeferredSubDocks(dock);
    CreateTitleWindow(dock->DockWnd);
    // Paired with UnregisterDockHotKey in the root dock's teardown.
    RegisterDockHotKey(dock->DockWnd);
    BoxDisabledWnd = 0;
    DeferSubDockPictures = 0;
    // The root dock resumed the titles while it was made, before their
    // window existed; the timer starts now.
    ResumeTitles();
    // Programs running already get their marks once every slot is known.
    FindRunningPrograms();
    HideRootDockWhenAway();
    return 0;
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
    HANDLE mutex = CreateMutexW(nullptr, FALSE, INSTANCE_MUTEX_NAME);
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        ShowRunningInstance();
        CloseHandle(mutex);
        return EXIT_ALREADY_RUNNING;
    }
    DockInstance = 1;
    FormDockClassName();
    SampleScreenMetrics();
    {
        ProfileUpdate update;
        ReadGlobalSettings();
    }
    if (!RegisterDockClass(instance)) {
        if (mutex) CloseHandle(mutex);
        return EXIT_NORMAL;
    }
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
    if (mutex) CloseHandle(mutex);
    return (int)msg.wParam;
}
