#include "model/density.h"
#include "model/scoped.h"

// Looked up at run time: Windows 7 has neither, and the program must start there.
typedef UINT(WINAPI* DpiForWindowFn)(HWND);
typedef HRESULT(WINAPI* DpiForMonitorFn)(HMONITOR, int, UINT*, UINT*);
enum { EFFECTIVE_DPI = 0 };

int AtDensity(int pixels, UINT density)
{
    if (density == 0 || density == BASE_DENSITY) return pixels;
    return MulDiv(pixels, (int)density, BASE_DENSITY);
}

UINT ScreenDensity()
{
    ScopedWindowDC screen(nullptr);
    int dpi = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : 0;
    return dpi > 0 ? (UINT)dpi : (UINT)BASE_DENSITY;
}

// SHCORE is loaded for the one question and let go at once: the program
// asks it only at start-up and when a monitor's density changes, and only
// on the Windows versions whose USER32 cannot answer.
static UINT MonitorDensity(HMONITOR monitor)
{
    UINT dpi = 0;
    ScopedLibrary shcore(LoadLibraryW(L"shcore.dll"));
    if (shcore) {
        DpiForMonitorFn dpiForMonitor = (DpiForMonitorFn)(void*)GetProcAddress(shcore.Get(), "GetDpiForMonitor");
        UINT x = 0, y = 0;
        if (dpiForMonitor && monitor && SUCCEEDED(dpiForMonitor(monitor, EFFECTIVE_DPI, &x, &y))) dpi = x;
    }
    return dpi ? dpi : ScreenDensity();
}

UINT WindowDensity(HWND wnd)
{
    // USER32 is loaded by every window program: looking it up acquires nothing.
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    DpiForWindowFn dpiForWindow = user32 ? (DpiForWindowFn)(void*)GetProcAddress(user32, "GetDpiForWindow") : nullptr;
    if (dpiForWindow && wnd) {
        UINT dpi = dpiForWindow(wnd);
        if (dpi) return dpi;
    }
    if (!wnd) return ScreenDensity();
    return MonitorDensity(MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST));
}
