/*
 * Slides the root dock off its edge and back, with RootDockHidden telling which state it is in.
 * Hiding moves only the window: RootDockLeft and RootDockTop keep the stored place, which is where
 * showing returns it. Pointer moves show the dock and arm the leave notice that tries to hide it
 * again.
 */
#include "dock/auto_hide.h"
#include "dock/geometry.h"
#include "dock/monitors.h"
#include "model/registry.h"
#include "model/settings.h"
#include <shellapi.h>

static bool ShownHeld;

static bool PointerOverDocks()
{
    POINT pt;
    return GetCursorPos(&pt) && IsDockWindow(WindowFromPoint(pt));
}

// Whether the root dock may hide now.
static bool MayHide(HWND root)
{
    if (!AutoHide || !root || RootDockHidden || ShownHeld || !IsWindowVisible(root)) return false;
    // A drag or a move holds the capture; a dialog or box of the program's
    // own is the active window (docks never are).
    if (GetCapture() || GetActiveWindow()) return false;
    return !PointerOverDocks();
}

bool HideRootDockWhenAway()
{
    HWND root = FindRootDockWnd();
    RECT window, monitor;
    UINT edge;
    // When the dock is already hidden MayHide refuses, so RootDockHidden is returned to still
    // report true.
    if (!MayHide(root) || !RootDockEdge(root, &window, &monitor, &edge)) return RootDockHidden;
    // Sub-docks are placed from their parent's window rectangle, so they close before it moves.
    PopDownDock(root);
    int x = window.left, y = window.top;
    int width = window.right - window.left, height = window.bottom - window.top;
    switch (edge) {
    // With monitor.left 0 and width 50, x becomes -48 and columns 0 and 1 stay visible.
    case ABE_LEFT: x = monitor.left - width + AUTO_HIDE_STRIP; break;
    case ABE_RIGHT: x = monitor.right - AUTO_HIDE_STRIP; break;
    case ABE_TOP: y = monitor.top - height + AUTO_HIDE_STRIP; break;
    default: y = monitor.bottom - AUTO_HIDE_STRIP; break;
    }
    SetWindowPos(root, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RootDockHidden = true;
    return true;
}

void ShowHiddenRootDock()
{
    if (!RootDockHidden) return;
    RootDockHidden = false;
    HWND root = FindRootDockWnd();
    if (root) SetWindowPos(root, 0, (int)RootDockLeft, (int)RootDockTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void NoteDockPointerMove(HWND wnd)
{
    if (!AutoHide) return;
    ShowHiddenRootDock();
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = wnd;
    // The request ends once WM_MOUSELEAVE is sent, so every move renews it.
    TrackMouseEvent(&track);
}

void NoteDockPointerLeft()
{
    HideRootDockWhenAway();
}

void HoldRootDockShown(bool hold)
{
    // Releasing the hold hides nothing by itself; that waits for the next HideRootDockWhenAway.
    ShownHeld = hold;
    if (hold) ShowHiddenRootDock();
}
