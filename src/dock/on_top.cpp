#include "dock/on_top.h"
#include "model/registry.h"
#include "model/settings.h"

static const UINT KEEP_PLACE = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

HWND SubDockShowPlace()
{
    return AlwaysOnTop ? HWND_TOPMOST : HWND_TOP;
}

void ApplyAlwaysOnTop(DockRecord* root)
{
    // HWND_BOTTOM, not HWND_NOTOPMOST, for the root: without the switch the
    // dock goes behind every other window, and loses its topmost place with it.
    if (root && root->DockWnd)
        SetWindowPos(root->DockWnd, AlwaysOnTop ? HWND_TOPMOST : HWND_BOTTOM, 0, 0, 0, 0, KEEP_PLACE);
    for (short i = 0; i < DockRegistryCount; ++i)
        if (DockRegistry[i].ParentWnd)
            SetWindowPos(DockRegistry[i].DockWnd, AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, KEEP_PLACE);
}

// Raises the shown sub-docks below the window, each above its parent.
static void RaiseShownBranch(HWND wnd, int depth)
{
    if (depth > MAX_DOCKS) return;
    for (short i = 0; i < DockRegistryCount; ++i) {
        if (DockRegistry[i].ParentWnd != wnd || !DockRegistry[i].PoppedOut) continue;
        SetWindowPos(DockRegistry[i].DockWnd, SubDockShowPlace(), 0, 0, 0, 0, KEEP_PLACE);
        RaiseShownBranch(DockRegistry[i].DockWnd, depth + 1);
    }
}

void RaiseDockTree()
{
    HWND root = FindRootDockWnd();
    if (!root) return;
    SetWindowPos(root, SubDockShowPlace(), 0, 0, 0, 0, KEEP_PLACE);
    RaiseShownBranch(root, 0);
}

void BringDocksIntoView(DockRecord* root)
{
    if (!root || root->IsSubDock) return;
    // SW_SHOWNOACTIVATE restores a minimised window to its place, unactivated.
    if (IsIconic(root->DockWnd) || !IsWindowVisible(root->DockWnd)) ShowWindow(root->DockWnd, SW_SHOWNOACTIVATE);
    RaiseDockTree();
}

void RaiseDocksOnTop()
{
    if (AlwaysOnTop) RaiseDockTree();
}
