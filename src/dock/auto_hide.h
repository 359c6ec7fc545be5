// AutoHide: a root dock that touches its monitor's edge slides off it,
// leaving a strip of AUTO_HIDE_STRIP pixels, while the pointer is away from
// every dock, and comes back when the pointer touches the strip or the hot
// key is pressed. Never hidden during a drag (a dock holds the capture), a
// dialog or message box (one of the program's windows is active: docks never
// are), or while the docks have the keyboard; its sub-docks close when it
// hides. Driven by the pointer's own messages (a move over a dock, the
// system's leave notice), with no timer and no polling.
#pragma once
#include "model/records.h"

enum { AUTO_HIDE_STRIP = 2 };

// A pointer move over a dock: a hidden root dock comes back, and the system
// is asked to say when the pointer leaves the window.
void NoteDockPointerMove(HWND wnd);
// WM_MOUSELEAVE: the pointer left a dock; the root dock hides when it may.
void NoteDockPointerLeft();
// Hides the root dock when AutoHide allows it now (after a drag, a dialog,
// the keyboard, at start-up). true when it is hidden.
bool HideRootDockWhenAway();
// Brings a hidden root dock back to its place.
void ShowHiddenRootDock();
// Held while something needs the dock in view (the docks have the keyboard).
void HoldRootDockShown(bool hold);
