#include "window/gesture_state.h"
#include "model/registry.h"
#include <new>

// The root dock's window keeps its gesture record in its user data.
bool MakeGestureRecord(HWND root)
{
    GestureRecord* gesture = new (std::nothrow) GestureRecord();
    if (!gesture) return false;
    SetWindowLongPtrW(root, GWLP_USERDATA, (LONG_PTR)gesture);
    // The window's from now on, until FreeGestureRecord (the analyzer cannot
    // follow a pointer kept as the window's integer).
    return true;  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)
}

void FreeGestureRecord(HWND root)
{
    GestureRecord* gesture = (GestureRecord*)GetWindowLongPtrW(root, GWLP_USERDATA);
    SetWindowLongPtrW(root, GWLP_USERDATA, 0);
    if (gesture && gesture->EscapeHook) UnhookWindowsHookEx(gesture->EscapeHook);
    if (gesture && gesture->WindowsHook) UnhookWindowsHookEx(gesture->WindowsHook);
    delete gesture;
}

GestureRecord* GestureOf(HWND wnd)
{
    // Up the dock's branch to the root dock; bounded, as a registry of
    // MAX_DOCKS entries has no longer chain.
    HWND root = wnd && FindDock(wnd) ? wnd : FindRootDockWnd();
    for (int depth = 0; depth < MAX_DOCKS && root && FindParentWnd(root); ++depth) root = FindParentWnd(root);
    return root && !FindParentWnd(root) ? (GestureRecord*)GetWindowLongPtrW(root, GWLP_USERDATA) : nullptr;
}
