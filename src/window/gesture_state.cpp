#include "window/gesture_state.h"

DragStateRecord DragState;
short DragStarted, SlotDragging, DockMoving, OffDocks;
POINT ImagePoint, MoveOrigin;
HWND GestureWnd;
