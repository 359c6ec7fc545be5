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

// Brings the root dock into view without activating it: restored when
// minimised or hidden, then raised with its shown branch (RaiseDockTree).
void BringDocksIntoView(DockRecord* root);

// Raises the root dock and, above it, every shown sub-dock, parents before
// their children, none activated: the open branch comes forward with the
// root (no dock owns another, so nothing else brings it along).
void RaiseDockTree();

// With AlwaysOnTop set, puts the root dock and every shown sub-dock back above
// any topmost window that came after them (a program started on top).
void RaiseDocksOnTop();
