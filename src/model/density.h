// Screen density: how many device pixels the program's sizes in pixels at
// 96 dots per inch take on a monitor. The program declares itself aware of
// each monitor's density (its manifest), so Windows does not stretch it and
// every size it draws is its own to scale.
#pragma once
#include <windows.h>

// The density at which a size in pixels is a size in device pixels.
enum { BASE_DENSITY = 96 };

// A size given at 96 dpi, in device pixels at the density (rounded as
// MulDiv rounds); a density of 0 counts as 96.
int AtDensity(int pixels, UINT density);

// The density of the monitor the window is on: GetDpiForWindow (Windows 10
// 1607), else GetDpiForMonitor (Windows 8.1), else the screen's LOGPIXELSX
// (Windows 7 has one density for every monitor).
UINT WindowDensity(HWND wnd);

// The screen's density as a device context gives it: the system's, which
// Windows sets from the primary monitor.
UINT ScreenDensity();
