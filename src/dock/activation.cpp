#include "dock/activation.h"
#include "model/registry.h"
#include "model/window_ids.h"
#include <wchar.h>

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

// The dialogs and boxes already placed beside the docks.
enum { MAX_PLACED = 8 };
static HWND Placed[MAX_PLACED];

// Notes the window as placed; false when it was already.
static bool FirstPlacing(HWND wnd)
{
    int free = -1;
    for (int i = 0; i < MAX_PLACED; ++i) {
        if (Placed[i] == wnd) return false;
        if (free < 0 && (!Placed[i] || !IsWindow(Placed[i]))) free = i;
    }
    if (free >= 0) Placed[free] = wnd;
    return true;
}

// The rectangle around every dock on the screen; false when none is.
static bool ShownDocksRect(RECT* all)
{
    SetRectEmpty(all);
    for (short i = 0; i < DockRegistryCount; ++i) {
        HWND dock = DockRegistry[i].DockWnd;
        if (!IsWindowVisible(dock)) continue;
        RECT r;
        GetWindowRect(dock, &r);
        UnionRect(all, all, &r);
    }
    return !IsRectEmpty(all);
}

static long Within(long start, long length, long low, long high)
{
    if (start + length > high) start = high - length;
    return start < low ? low : start;
}

// A dialog or message box of the program that would open over a dock is put
// beside the docks instead (below, above, right or left of them, the first
// side with room on their monitor), so that no dock covers it: sub-docks
// are shown above every window the window manager has.
static void PlaceBesideDocks(HWND wnd)
{
    RECT docks, dialog, common;
    if (!ShownDocksRect(&docks) || !GetWindowRect(wnd, &dialog)) return;
    if (!IntersectRect(&common, &docks, &dialog)) return;
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&docks, MONITOR_DEFAULTTONEAREST), &info)) return;
    const RECT& area = info.rcWork;
    long w = dialog.right - dialog.left, h = dialog.bottom - dialog.top;
    long x = Within(dialog.left, w, area.left, area.right), y = Within(dialog.top, h, area.top, area.bottom);
    const POINT sides[] = {
        {x, docks.bottom}, {x, docks.top - h}, {docks.right, y}, {docks.left - w, y},
    };
    for (const POINT& at : sides) {
        RECT r = {at.x, at.y, at.x + w, at.y + h};
        if (r.left < area.left || r.top < area.top || r.right > area.right || r.bottom > area.bottom) continue;
        SetWindowPos(wnd, 0, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
}

static bool IsDialogClass(HWND wnd)
{
    wchar_t name[16];
    return GetClassNameW(wnd, name, 16) && wcscmp(name, L"#32770") == 0;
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
        // Activated as it is first shown.
        if (IsDialogClass(wnd) && FirstPlacing(wnd)) PlaceBesideDocks(wnd);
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

void NoteForegroundForGiveBack()
{
    HWND foreground = GetForegroundWindow();
    if (foreground && !IsOwnWindow(foreground)) GiveBackWnd = foreground;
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
