// What every dock window does when it is created, closed and destroyed.
#pragma once
#include "model/records.h"

// WM_CREATE: registers the dock (CreateDock's DockCreation), loads its slots
// and its tree of sub-docks; the root dock also makes what all docks share.
LRESULT OnDockCreate(HWND wnd, const CREATESTRUCTW* create);
// WM_DESTROY: the root dock's window takes every other dock window and the
// shared objects with it and ends the message loop.
LRESULT OnDockDestroy(HWND wnd);
// WM_CLOSE: a sub-dock is hidden with its branch; the root dock ends the
// program, its settings written first.
LRESULT OnDockClose(HWND wnd, DockRecord* dock);
