/*
 * Keeps the shell's record of the reserved edge in step with the root dock. BarWnd is the window
 * registered now, 0 when none, and ReservedBand the rectangle last settled with the shell.
 * UpdateReservedEdge brings both up to date, and OnAppBarNotify runs it again when the shell
 * reports a change of positions.
 */
#include "dock/reserve_edge.h"
#include "dock/monitors.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/window_ids.h"
#include <shellapi.h>

RECT ReservedBand;
static HWND BarWnd;

static APPBARDATA BarData(HWND root)
{
    APPBARDATA data = {};
    data.cbSize = sizeof data;
    data.hWnd = root;
    data.uCallbackMessage = WM_APPBARNOTIFY;
    return data;
}

void ReleaseReservedEdge()
{
    if (BarWnd) {
        APPBARDATA data = BarData(BarWnd);
        SHAppBarMessage(ABM_REMOVE, &data);
    }
    BarWnd = 0;
    SetRectEmpty(&ReservedBand);
}

void UpdateReservedEdge()
{
    HWND root = FindRootDockWnd();
    RECT window, monitor;
    UINT edge;
    if (!ReserveEdge || AutoHide || !root || !RootDockEdge(root, &window, &monitor, &edge)) {
        ReleaseReservedEdge();
        return;
    }
    APPBARDATA data = BarData(root);
    // A window is registered once; later calls only move its band. If ABM_NEW fails, BarWnd stays
    // 0 and the next call tries again.
    if (BarWnd != root) {
        ReleaseReservedEdge();
        if (!SHAppBarMessage(ABM_NEW, &data)) return;
        BarWnd = root;
    }
    // The whole edge of the monitor, as thick as the dock.
    data.uEdge = edge;
    data.rc = monitor;
    // A dock 48 wide at the right of a monitor ending at 1920 gives a band from 1872 to 1920.
    long thickness = edge == ABE_LEFT || edge == ABE_RIGHT ? window.right - window.left : window.bottom - window.top;
    switch (edge) {
    case ABE_LEFT: data.rc.right = data.rc.left + thickness; break;
    case ABE_RIGHT: data.rc.left = data.rc.right - thickness; break;
    case ABE_TOP: data.rc.bottom = data.rc.top + thickness; break;
    default: data.rc.top = data.rc.bottom - thickness; break;
    }
    SHAppBarMessage(ABM_QUERYPOS, &data);
    SHAppBarMessage(ABM_SETPOS, &data);
    // Read only now, because the shell may adjust data.rc in both calls.
    ReservedBand = data.rc;
}

LRESULT OnAppBarNotify(WPARAM wParam)
{
    if (wParam == ABN_POSCHANGED) UpdateReservedEdge();
    return 0;
}
