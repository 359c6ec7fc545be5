// The docks' changes to the dock registry (model/registry.h), and the
// identifiers that follow a sub-dock's place. Misuse of the registry, a
// window it does not hold or one it holds already, is told to the user with
// no owner window; the operation then returns 0 and leaves the registry as it
// was.
#pragma once
#include "model/records.h"

bool RegisterDock(HWND wnd, HWND parentWnd, DockRecord* dock);
bool DeregisterDock(HWND wnd);
bool ReregisterDock(HWND wnd, HWND newParentWnd);
bool SetDockPoppedOut(HWND wnd);
bool ClearDockPoppedOut(HWND wnd);
bool IsDockPoppedOut(HWND wnd);

// Forms the sub-dock's DockID afresh from its parent's and the slot number
// (the SlotNumber of its ParentSlot); the registry's copy follows it.
void UpdateSubDockID(DockRecord* dock, short slotNumber);
