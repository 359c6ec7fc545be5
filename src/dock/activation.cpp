#include "dock/activation.h"
#include "model/registry.h"
#include "model/window_ids.h"

static HHOOK GuardHook;
static HWND GiveBackWnd;

// The stand-in owners of the dialogs up, and the docks they stand for
// (a dialog for a dock may open another for a dock).
enum { MAX_STAND_INS = 8 };
static HWND StandIns[MAX_STAND_INS], StandInDocks[MAX_STAND_INS];

// The place of the stand-in in the table (0: a free place), or -1.
static int StandInIndex(HWND wnd)
{
    for (int i = 0; i < MAX_STAND_INS; ++i)
        if (StandIns[i] == wnd) return i;
    return -1;
}

HWND MakeDialogOwner(HWND dock)
{
    int slot = StandInIndex(0);
    if (slot < 0) return 0;
    RECT rect;
    GetWindowRect(dock, &rect);
    // Where the dock is, with its border: a dialog's place in its template is
    // measured from its owner's client area.
    HWND wnd = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_BORDER, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, nullptr, 0, GetModuleHandleW(nullptr),
                               nullptr);
    if (!wnd) return 0;
    StandIns[slot] = wnd;
    StandInDocks[slot] = dock;
    return wnd;
}

void DestroyDialogOwner(HWND standIn)
{
    int slot = standIn ? StandInIndex(standIn) : -1;
    if (slot < 0) return;
    StandIns[slot] = StandInDocks[slot] = 0;
    DestroyWindow(standIn);
}

HWND DockOfDialogOwner(HWND wnd)
{
    int slot = wnd ? StandInIndex(wnd) : -1;
    return slot < 0 ? wnd : StandInDocks[slot];
}

static bool IsOwnWindow(HWND wnd)
{
    DWORD process = 0;
    return wnd && GetWindowThreadProcessId(wnd, &process) && process == GetCurrentProcessId();
}

static LRESULT CALLBACK GuardActivation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND wnd = (HWND)wParam;
        if (IsDockWindow(wnd) || (wnd && StandInIndex(wnd) >= 0)) {
            // Refused here, before Wine touches the window; given back once
            // the activation that was under way has settled.
            HWND root = FindRootDockWnd();
            if (root) PostMessageW(root, WM_GIVEACTIVATIONBACK, 0, 0);
            return 1;
        }
        // One of the program's own windows takes the activation from another
        // program's: that window gets it back later.
        HWND foreground = GetForegroundWindow();
        if (foreground && !IsOwnWindow(foreground)) GiveBackWnd = foreground;
    }
    return CallNextHookEx(GuardHook, code, wParam, lParam);
}

void InstallDockActivationGuard()
{
    if (!GuardHook) GuardHook = SetWindowsHookExW(WH_CBT, GuardActivation, nullptr, GetCurrentThreadId());
}

void RemoveDockActivationGuard()
{
    if (GuardHook) UnhookWindowsHookEx(GuardHook);
    GuardHook = 0;
    GiveBackWnd = 0;
}

HWND ActivationGiveBackWnd()
{
    return GiveBackWnd;
}

LRESULT OnGiveActivationBack()
{
    HWND active = GetForegroundWindow();
    // A dialog or box of the program's own that is up keeps it.
    if (active && IsOwnWindow(active) && !IsDockWindow(active) && IsWindowVisible(active)) return 0;
    if (GiveBackWnd && IsWindow(GiveBackWnd) && !IsOwnWindow(GiveBackWnd)) SetForegroundWindow(GiveBackWnd);
    return 0;
}
