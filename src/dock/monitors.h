// The monitors as the docks see them: the area each shows, and the edge of
// its monitor that the root dock touches.
#pragma once
#include <windows.h>

// The whole area of the monitor (work 0) or its work area (work 1); the
// screen's when the system gives no monitor.
RECT MonitorArea(HMONITOR monitor, short work);

// The area of the monitor a point or a rectangle is on, or of the nearest
// monitor when none shows it: its work area (work 1, without the task bar and
// other desk bands) or the whole monitor (work 0), in virtual-screen
// coordinates, which are negative left of and above the primary monitor.
RECT MonitorAreaOfPoint(POINT pt, short work);
RECT MonitorAreaOfRect(const RECT* rect, short work);

// The edge of its monitor (ABE_LEFT, ABE_TOP, ABE_RIGHT, ABE_BOTTOM) that the
// root dock's window touches across its thickness (top or bottom for a
// horizontal dock, left or right for a vertical one), with the window's and
// the monitor's rectangles; false when it touches none.
bool RootDockEdge(HWND root, RECT* window, RECT* monitor, UINT* edge);
