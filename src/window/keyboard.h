// The docks by keyboard. A system-wide hot key gives the docks the keyboard
// with the focus on the root dock's first ordinary slot; then arrows walk the
// focus along a dock and into and out of open sub-docks, Enter acts as a
// double click, the Menu key or Shift+F10 as a right click, Home and End go
// to a dock's ends, Esc closes sub-docks, then gives the keyboard back, and
// Ctrl+Z takes the newest removal back. No dock is ever active
// (dock/activation.h), so these keys are hot keys of the root dock's window
// while the docks have the keyboard, and the program in front keeps the
// activation; the focus is only KeyFocusSlot (dock/key_focus.h).
#pragma once
#include "model/records.h"

enum { DOCK_HOTKEY_ID = 1 };

// Registers HotKey on the root dock's window, once it is on the screen; a key
// another program holds is told once and the dock goes on without it.
void RegisterDockHotKey(HWND root);
// Its pair, at the root dock's teardown.
void UnregisterDockHotKey(HWND root);

// The docks give the keyboard back: the keys are let go, the focus mark goes,
// and with it the window that had the foreground at the hot key.
void EndKeyboardFocus();

// The hot key identifier of a key the docks take while they have the
// keyboard (modifiers as MOD_ flags), 0 for any other key.
int DockKeyHotKeyId(UINT modifiers, UINT key);
// Whether the docks have the keyboard (their keys are held).
bool DocksHaveKeyboard();

// WM_HOTKEY: the hot key itself, or one of the docks' keys (lParam says the
// modifiers and the key, as Windows sends them).
LRESULT OnDockHotKey(WPARAM wParam, LPARAM lParam);
