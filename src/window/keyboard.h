// The docks by keyboard. A system-wide hot key brings the root dock forward
// with the focus on its first ordinary slot; then arrows walk the focus along
// a dock and into and out of open sub-docks, Enter acts as a double click,
// the Menu key or Shift+F10 as a right click, Home and End go to a dock's
// ends, Esc closes sub-docks, then gives the keyboard back, and Ctrl+Z takes
// the newest removal back. The root dock's window keeps the foreground and
// the keys throughout: sub-docks take no activation, so the focus in one is
// only KeyFocusSlot (dock/key_focus.h).
#pragma once
#include "model/records.h"

enum { DOCK_HOTKEY_ID = 1 };

// Registers HotKey on the root dock's window, once it is on the screen; a key
// another program holds is told once and the dock goes on without it.
void RegisterDockHotKey(HWND root);
// Its pair, at the root dock's teardown.
void UnregisterDockHotKey(HWND root);

// The program lost the foreground: the focus mark goes, and with it the
// window that had the foreground before the hot key.
void EndKeyboardFocus();

LRESULT OnDockHotKey(WPARAM wParam);
LRESULT OnDockKeyDown(HWND wnd, WPARAM wParam, LPARAM lParam);
LRESULT OnDockSysKeyDown(HWND wnd, WPARAM wParam, LPARAM lParam);
