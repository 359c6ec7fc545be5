// The dock registry: the one place where a dock window is tied to its record,
// to the dock it hangs from and to whether it is popped out.
#pragma once
#include "model/records.h"

enum { MAX_DOCKS = 33 };

struct DockRegEntry {
    HWND DockWnd;
    HWND ParentWnd;
    DockRecord* Dock;
    short PoppedOut;
    wchar_t* IDCopy;
};

extern DockRegEntry DockRegistry[MAX_DOCKS];
extern short DockRegistryCount;

DockRecord* FindDock(HWND wnd);
HWND FindParentWnd(HWND wnd);
// The root dock's window: the registered dock that hangs from no other.
HWND FindRootDockWnd();
short IsDockWindow(HWND wnd);
short RegisterDock(HWND wnd, HWND parentWnd, DockRecord* dock);
short DeregisterDock(HWND wnd);
short ReregisterDock(HWND wnd, HWND newParentWnd);
short SetDockPoppedOut(HWND wnd);
short ClearDockPoppedOut(HWND wnd);
short IsDockPoppedOut(HWND wnd);
short IsDockIDInUse(const wchar_t* id);
short IsAncestorOrSelf(HWND wnd, const SlotRecord* slot);
// 1 when one more dock can be registered.
short IsRegistryRoomLeft();
// Makes the entry's IDCopy follow a dock that was given a new DockID.
short UpdateDockIDCopy(HWND wnd, const wchar_t* id);
