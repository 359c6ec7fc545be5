// The state of the one mouse gesture every dock shares (gesture.h): the
// pressed slot, what a drag under way has taken from it, and the dock window
// that holds the capture. The drag's steps (drag.h) read and change it.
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

// The dock window that took the mouse capture for the gesture under way; 0
// once it is released or the gesture was cancelled, and after the second
// press of a double click, which takes no capture and so starts no drag.
extern HWND GestureWnd;
