/*
 * Resolves a point or a rectangle to its nearest monitor and gives that monitor's area, and tells
 * which edge of its monitor the root dock touches.
 */
#include "dock/monitors.h"
#include "model/settings.h"
#include <shellapi.h>

RECT MonitorArea(HMONITOR monitor, short work)
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info)) {
        RECT screen = {0, 0, ScreenWidth, ScreenHeight};
        return screen;
    }
    return work ? info.rcWork : info.rcMonitor;
}

RECT MonitorAreaOfPoint(POINT pt, short work)
{
    return MonitorArea(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), work);
}

RECT MonitorAreaOfRect(const RECT* rect, short work)
{
    return MonitorArea(MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST), work);
}

bool RootDockEdge(HWND root, RECT* window, RECT* monitor, UINT* edge)
{
    GetWindowRect(root, window);
    *monitor = MonitorAreaOfRect(window, 0);
    // Reaching past an edge counts as touching it, so on a monitor starting at x 1920 a left of
    // 1915 gives ABE_LEFT. Left and top are tested first, so they win for a window that spans the
    // monitor.
    if (RootVertical) {
        if (window->left <= monitor->left) *edge = ABE_LEFT;
        else if (window->right >= monitor->right) *edge = ABE_RIGHT;
        else return false;
    } else {
        if (window->top <= monitor->top) *edge = ABE_TOP;
        else if (window->bottom >= monitor->bottom) *edge = ABE_BOTTOM;
        else return false;
    }
    return true;
}
