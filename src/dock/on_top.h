// Where dock windows stand in the Z order. No dock window owns another (the
// registry says how docks nest), so the docks are placed here themselves.
#pragma once
#include "model/records.h"

// Where a sub-dock goes when it is shown: above every window, and among the
// topmost ones while AlwaysOnTop is set, as if its parent dock owned it.
HWND SubDockShowPlace();

// Applies AlwaysOnTop to every dock at once: when set, every dock becomes
// topmost; when not, the root dock goes to the bottom of the Z order and the
// sub-docks lose their topmost place.
void ApplyAlwaysOnTop(DockRecord* root);

// With AlwaysOnTop set, puts the root dock and every shown sub-dock back above
// any topmost window that came after them (a program started on top).
void RaiseDocksOnTop();
