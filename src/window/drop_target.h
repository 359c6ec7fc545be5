// The docks as targets of the platform's drag and drop: while files are
// dragged over a dock, the pointer says whether the slot under it takes them
// (the "no" cursor over the title and built-in slots, a full sub-dock's slot,
// off the slots, and for files no slot can be made from), and a drop is
// handed to the dock as the WM_DROPFILES it would have had without a target.
// They start once the root dock is on the screen (OLE costs its loading),
// and every dock made after that is one at once; a window the platform
// refuses keeps taking WM_DROPFILES.
#pragma once
#include <windows.h>

// Starts OLE and makes every registered dock window a drop target.
void StartDockDropTargets();
// A dock window made after the start: a drop target once they have started.
void AddDockDropTarget(HWND wnd);
// A dock window going: its drop target is given back.
void RemoveDockDropTarget(HWND wnd);
// The root dock going: no more targets are made.
void StopDockDropTargets();
