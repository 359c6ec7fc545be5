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

void RaiseDocksOnTop()
{
    if (!AlwaysOnTop) return;
    // The root first, then the shown sub-docks, which touch it only at their
    // borders.
    for (short i = 0; i < DockRegistryCount; ++i)
        if (!DockRegistry[i].ParentWnd || DockRegistry[i].PoppedOut)
            SetWindowPos(DockRegistry[i].DockWnd, HWND_TOPMOST, 0, 0, 0, 0, KEEP_PLACE);
}
