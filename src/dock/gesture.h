// The mouse gesture every dock shares: a left-button press on a slot starts
// it, and the release ends it as a click, a dock move or a slot drag. At most
// one gesture exists at a time; the pressed dock captures the mouse for it.
#pragma once
#include "model/records.h"

struct DragStateRecord {
    HCURSOR SavedCursor;
    short SavedSlotType;
    SlotRecord* PressedSlot;
    DWORD PressPosition;
};
extern DragStateRecord DragState;
extern short DragStarted, SlotDragging, DockMoving, OffDocks;
extern POINT ImagePoint, MoveOrigin;

// Clears the slot-drag and dock-move states.
void ClearGestureState();

LRESULT OnDockPress(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam);
LRESULT OnDockMouseMove(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam);
LRESULT OnDockRelease(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam);
LRESULT OnDockDoubleClick(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam);
LRESULT OnDockRightPress(HWND wnd, DockRecord* dock, WPARAM wParam, LPARAM lParam);
