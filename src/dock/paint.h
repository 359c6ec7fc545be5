// Each dock keeps its slots' pictures ready made in its image cache, one
// 38 x 38 cell per slot plus a spare cell, and at any other slot size one cell
// of that size per shown slot; painting only copies cells to the screen.
#pragma once
#include "dock/image_cache.h"
#include "model/records.h"

// Set once the root dock has been placed by its first paint.
extern short RootPlaced;

// Draws a bitmap at its natural size with its top-left corner at (x, y).
void DrawBitmapAt(HDC dc, HBITMAP bitmap, int x, int y);

// Draws the slot's cell, stretched, at its place in the dock's client area.
void PaintSlot(HDC dc, DockRecord* dock, SlotRecord* slot);

// Fills the slot's place in the dock's client area with light grey.
void EraseSlotCell(HDC dc, DockRecord* dock, SlotRecord* slot);

// Copies the slot's picture to (x, y): at the slot size when scaled (its
// shown-size cell where the size is not 38 x 38), its 38 x 38 cell when not.
void BlitSlotImage(HDC dc, DockRecord* dock, SlotRecord* slot, int x, int y, short scaled);

// The colour of the mark a slot whose program runs shows at its edge.
enum : COLORREF { RUNNING_MARK_COLOUR = RGB(0, 0, 255) };

// Where a slot's running mark lies in the dock's client area: a bar along
// the slot's edge away from the screen edge the dock is nearest.
RECT RunningMarkRect(DockRecord* dock, const SlotRecord* slot);

// Paints every slot of the dock that meets the update rectangle onto any DC,
// with the marks of the slots whose programs run when RunningMarks is on.
void PaintDock(HDC dc, DockRecord* dock, const RECT* update);

// Places the root dock, keeping the orientation RootVertical gives, the first
// time it is called; later calls do nothing. A dock too long for its monitor
// is told by the next TellRootDockTooLong (geometry.h).
void PlaceRootDockOnce(DockRecord* dock);

// WM_PAINT of every dock window; the root dock's first paint places it.
LRESULT OnDockPaint(HWND wnd, DockRecord* dock);
