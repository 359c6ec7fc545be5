// The dock registry: the one place where a dock window is tied to its record,
// to the dock it hangs from and to whether it is popped out.
#pragma once
#include "model/records.h"

enum { MAX_DOCKS = 33 };

struct DockRegEntry {
    HWND DockWnd;
    HWND ParentWnd;
    // The dock this one was created in: moves of its slot leave it.
    HWND MadeInWnd;
    DockRecord* Dock;
    short PoppedOut;
    wchar_t* IDCopy;
};

extern DockRegEntry DockRegistry[MAX_DOCKS];
extern short DockRegistryCount;

DockRecord* FindDock(HWND wnd);
HWND FindParentWnd(HWND wnd);
// The dock the window's dock was created in, while that dock is there; else
// the dock it hangs from now. 0 for the root dock and for a window that is no dock.
HWND FindMadeInWnd(HWND wnd);
// The root dock's window: the registered dock that hangs from no other.
HWND FindRootDockWnd();
bool IsDockWindow(HWND wnd);
bool RegisterDock(HWND wnd, HWND parentWnd, DockRecord* dock);
bool DeregisterDock(HWND wnd);
bool ReregisterDock(HWND wnd, HWND newParentWnd);
bool SetDockPoppedOut(HWND wnd);
bool ClearDockPoppedOut(HWND wnd);
bool IsDockPoppedOut(HWND wnd);
bool IsDockIDInUse(const wchar_t* id);
bool IsAncestorOrSelf(HWND wnd, const SlotRecord* slot);
// True when one more dock can be registered.
bool IsRegistryRoomLeft();
// Makes the entry's IDCopy follow a dock that was given a new DockID.
bool UpdateDockIDCopy(HWND wnd, const wchar_t* id);
