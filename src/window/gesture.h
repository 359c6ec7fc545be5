// The mouse gesture of a dock tree: a left-button press on a slot starts it,
// and the release ends it as a click, a dock move or a slot drag. At most one
// gesture exists at a time, in the root dock's gesture record
// (gesture_state.h); the pressed dock captures the mouse for it.
#pragma once
#include "model/records.h"
#include "window/gesture_state.h"

// Whether a slot drag or a dock move of the tree of the dock window (the
// root dock's for 0) is under way.
bool IsDragUnderWay(HWND wnd);

// Ends a gesture under way of the tree of the dock window (the root dock's
// for 0) without acting on it (Esc, a lost capture, a dialog): the outline or
// the drag image comes off the screen, a dragged slot gets its type back and
// is repainted, the capture goes, and nothing is written. The release that
// follows, if it comes, does nothing.
void CancelGesture(HWND wnd);

// Called before a dock's records go: ends any gesture under way and forgets a
// pressed slot of that dock.
void ForgetGestureDock(DockRecord* dock);

// True while a dialog or message box of the program is open (it disables the
// dock window that owns it): no drag starts or goes on meanwhile.
bool IsGestureInterrupted();

// The About box, opened by the title slot, owned by the root dock's window,
// with the title pop-ups suspended while it is open.
void ShowAboutFromTitleSlot();

// What a double click on the slot does: an application slot starts, the
// title slot opens the About box, a built-in slot does its job. A program
// that runs is brought forward instead where BringToFront says so, unless
// anotherCopy (Shift held) asks for a new one.
void DoubleClickSlot(DockRecord* dock, SlotRecord* slot, bool anotherCopy);
// What a right click on the slot does: the slot's options dialog (the dock's
// for the title slot), owned by wnd, the slot's dock window; nothing but the
// open dialog brought forward while one of the program's dialogs is open.
void OpenSlotOptions(HWND wnd, DockRecord* dock, SlotRecord* slot);

// WM_MOUSEMOVE of every dock window: a press held and moved becomes a dock
// move or a slot drag.
LRESULT OnDockMouseMove(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam);
LRESULT OnDockPress(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam);
LRESULT OnDockRelease(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam);
LRESULT OnDockDoubleClick(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam);
LRESULT OnDockRightPress(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam);
// The capture went elsewhere (lParam: the window that has it now).
LRESULT OnDockCaptureChanged(HWND wnd, LPARAM lParam);
// The system cancels modes, as it does when a dialog or message box opens;
// DestroyDock does before the dock's records go. A pressed slot of the dock
// is forgotten.
LRESULT OnDockCancelMode(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam);
