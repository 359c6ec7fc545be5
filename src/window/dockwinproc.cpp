#include "window/dockwinproc.h"
#include "builtin/mail_check.h"
#include "builtin/titles.h"
#include "dock/geometry.h"
#include "dock/activation.h"
#include "dock/auto_hide.h"
#include "dock/key_focus.h"
#include "dock/on_top.h"
#include "dock/paint.h"
#include "dock/reserve_edge.h"
#include "launch/running.h"
#include "window/startup.h"
#include "launch/dropped_files.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/window_ids.h"
#include "window/dock_window.h"
#include "window/drag.h"
#include "window/gesture.h"
#include "window/keyboard.h"

static LRESULT OnDockActivate(WPARAM wParam)
{
    if (wParam) ResumeTitles();
    return 0;
}

static LRESULT OnDockSetFocus(WPARAM wParam)
{
    if (!IsDockWindow((HWND)wParam)) ResumeTitles();
    return 0;
}

static LRESULT OnDockKillFocus(WPARAM wParam)
{
    if (!IsDockWindow((HWND)wParam)) SuspendTitles();
    return 0;
}

// The docks are never active (dock/activation.h): the program losing the
// activation means one of its dialogs or boxes closed.
static LRESULT OnDockActivateApp(WPARAM wParam)
{
    if (!wParam) EndKeyboardFocus();
    return 0;
}

// A click on a dock leaves the activation where it is: under Wine an
// activated window is handed to the window manager for good.
static LRESULT OnDockMouseActivate()
{
    return MA_NOACTIVATE;
}

// The root dock is now on a monitor of another density (in wParam, the
// same across and down): the whole tree takes it. Sub-docks follow the root
// dock's density wherever they open, and Windows' suggested rectangle is not
// used: the dock keeps its corner and its size follows from its slots.
static LRESULT OnDockDpiChanged(DockRecord* dock, WPARAM wParam)
{
    TakeRootDockDensity(dock, LOWORD(wParam));
    return 0;
}

// Files dropped: the slots they filled show their new titles at once under a
// resting cursor.
static LRESULT OnDockDropFiles(DockRecord* dock, HDROP drop)
{
    ProcessDroppedFiles(dock, drop);
    RefreshSlotTitle();
    return 0;
}

// Drops posted to a window that goes before it takes them: the file lists
// they carry are given back, as taking them would have.
static void DiscardPendingDrops(HWND wnd)
{
    MSG msg;
    while (PeekMessageW(&msg, wnd, WM_DROPFILES, WM_DROPFILES, PM_REMOVE | PM_NOYIELD))
        DragFinish((HDROP)msg.wParam);
}

// A dock's records are about to go: the title pop-up and the keyboard's
// focus forget its slots.
static LRESULT OnDockGoing(DockRecord* dock)
{
    ForgetTitleSlotsOf(dock);
    ForgetKeyFocusOf(dock);
    return 0;
}

// A dock window goes: a gesture that involves its dock ends first.
static LRESULT OnDockGone(HWND wnd, DockRecord* dock)
{
    ForgetGestureDock(dock);
    ForgetKeyFocusOf(dock);
    DiscardPendingDrops(wnd);
    return OnDockDestroy(wnd);
}

LRESULT CALLBACK DOCKWINPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    if (msg == WM_CREATE) return OnDockCreate(wnd, (const CREATESTRUCTW*)lParam);
    // Messages that reach a window before it is registered, or after its dock
    // was destroyed, never touch a record.
    DockRecord* dock = FindDock(wnd);
    if (!dock) return DefWindowProcW(wnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY: return OnDockGone(wnd, dock);
    case WM_CLOSE: return OnDockClose(wnd, dock);
    case WM_ACTIVATE: return OnDockActivate(wParam);
    case WM_MOUSEACTIVATE: return OnDockMouseActivate();
    case WM_SETFOCUS: return OnDockSetFocus(wParam);
    case WM_KILLFOCUS: return OnDockKillFocus(wParam);
    case WM_PAINT: return OnDockPaint(wnd, dock);
    case WM_ACTIVATEAPP: return OnDockActivateApp(wParam);
    case WM_TIMER: CheckMail(dock, wParam); return 0;
    case WM_MOUSEMOVE:
        NoteDockPointer();
        NoteDockPointerMove(wnd);
        return OnDockMouseMove(wnd, dock, wParam, lParam);
    case WM_MOUSELEAVE: NoteDockPointerLeft(); return 0;
    case WM_LBUTTONDOWN: return OnDockPress(wnd, dock, wParam, lParam);
    case WM_LBUTTONUP: return OnDockRelease(wnd, dock, wParam, lParam);
    case WM_LBUTTONDBLCLK: return OnDockDoubleClick(wnd, dock, wParam, lParam);
    case WM_RBUTTONDOWN: return OnDockRightPress(wnd, dock, wParam, lParam);
    case WM_HOTKEY: return OnDockHotKey(wParam, lParam);
    case WM_DROPFILES: return OnDockDropFiles(dock, (HDROP)wParam);
    case WM_CANCELMODE: return OnDockCancelMode(wnd, dock, wParam, lParam);
    case WM_DOCKGOING: return OnDockGoing(dock);
    case WM_CAPTURECHANGED: return OnDockCaptureChanged(wnd, lParam);
    case WM_DISPLAYCHANGE: ReplaceRootDockOnMonitors(dock); return 0;
    case WM_DPICHANGED: return OnDockDpiChanged(dock, wParam);
    case WM_FINISHSTARTUP: return OnFinishStartup(dock);
    case WM_PROGRAMENDED: return OnProgramEnded(lParam);
    case WM_BRINGINTOVIEW: BringDocksIntoView(dock); return 0;
    case WM_GIVEACTIVATIONBACK: return OnGiveActivationBack();
    case WM_APPBARNOTIFY: return OnAppBarNotify(wParam);
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
} catch (...) {
    return ReportProcedureException(wnd, msg);
}
