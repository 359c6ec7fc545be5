#include "dock/dockwinproc.h"
#include "dock/dock_create.h"
#include "dock/paint.h"
#include "model/registry.h"

void ClearGestureState()
{
    // The mouse gesture lives with the click handling; nothing to clear until it exists.
}

LRESULT CALLBACK DOCKWINPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CREATE) return OnDockCreate(wnd, (const CREATESTRUCTW*)lParam);
    // Messages that reach a window before it is registered, or after its dock
    // was destroyed, never touch a record.
    DockRecord* dock = FindDock(wnd);
    if (!dock) return DefWindowProcW(wnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY: return OnDockDestroy(wnd);
    case WM_PAINT: return OnDockPaint(wnd, dock);
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}
