// The dock registry: the one place where a dock window is tied to its record,
// to the dock it hangs from and to whether it is popped out. Its look-ups and
// changes say what they found and show nothing; the docks change it through
// dock/registration.h.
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
// The window's entry, or nullptr.
DockRegEntry* FindDockEntry(HWND wnd);
// Adds an entry for the window; false (nothing changed) when it has one
// already or the table is full. The docks register through
// dock/registration.h, which tells the user of either.
bool AddDockEntry(HWND wnd, HWND parentWnd, DockRecord* dock);
// Takes the entry out of the table; the last entry takes its place.
void RemoveDockEntry(DockRegEntry* entry);
bool IsDockIDInUse(const wchar_t* id);
bool IsAncestorOrSelf(HWND wnd, const SlotRecord* slot);
// True when one more dock can be registered.
bool IsRegistryRoomLeft();
// Makes the entry's IDCopy follow a dock that was given a new DockID.
bool UpdateDockIDCopy(HWND wnd, const wchar_t* id);
