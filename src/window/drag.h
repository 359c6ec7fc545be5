// Dragging with the left button held after a press (gesture.h): a press on the
// title slot moves the root dock, with an inverting outline that follows the
// pointer; a press on an application or sub-dock slot drags the slot, its
// picture following the pointer, to be exchanged with the slot it is dropped
// on or, dropped off every dock, removed.
#pragma once
#include "model/records.h"
#include "window/gesture_state.h"

// The drag's buffers (three device contexts of square bitmaps of
// DRAG_BUFFER_SIZE pixels at 96 dpi, at the slots' density) and its hand cursor, made with the root dock's window for every
// dock and freed with it.
enum { DRAG_BUFFER_SIZE = 76 };
extern HDC DragSaveDC, DragWorkDC, DragImageDC;
extern HCURSOR HandCursor;
void MakeDragBuffers(HWND wnd);
void FreeDragBuffers();

// One step of the gesture's dock move or slot drag: the pointer at the
// client point (x, y) of the pressed dock.
void DockMoveStep(GestureRecord* g, DockRecord* dock, short x, short y);
void SlotDragStep(GestureRecord* g, DockRecord* dock, short x, short y);

// The two endings of a drag, called by the release with its client point of
// the pressed dock. The dock move places the root dock and stores where it
// is; the slot drag exchanges, refuses or removes.
void EndDockMove(GestureRecord* g, DockRecord* dock, short x, short y);
void EndSlotDrag(GestureRecord* g, DockRecord* dock, short x, short y);

// Takes the gesture's drag or move off the screen without acting on it: the
// outline is erased, or the screen under the drag image put back and the
// dragged slot given its type back and repainted; the cursor of the drag goes.
void CancelDrag(GestureRecord* g);
