// Which way each dock runs, where the root dock sits, where a sub-dock opens
// beside its slot, and which slot lies under a point.
#pragma once
#include "model/records.h"

// True when the dock of the window runs vertically: the root dock runs as
// RootVertical says and every level below runs across the one above it.
bool IsDockVertical(HWND wnd);

// The slot under a point of the dock's client area, or none.
SlotRecord* SlotFromPoint(DockRecord* dock, short x, short y);

// The screen point of a point in a dock's client area, through the window's
// outer corner and the one-pixel border, as the docks measure it; and a
// screen point in the client coordinates of a dock window, the same way.
POINT DockPointToScreen(DockRecord* dock, LONG x, LONG y);
POINT ScreenPointToDock(HWND wnd, POINT pt);

// The slot of whichever dock window lies under a point given in the dock's
// client coordinates (possibly outside it), or none.
SlotRecord* SlotUnderDockPoint(DockRecord* dock, short x, short y);

// True when no dock window lies under the point (the dock's client coordinates).
bool IsPointOffDocks(DockRecord* dock, short x, short y);

// True when every pixel of the rectangle lies in the work area of some monitor.
bool IsRectOnMonitors(const RECT* rect);

// Clamps the root dock's stored position to the monitors: a first slot that
// lies wholly in the monitors' work areas stays where it is (across two
// monitors too); otherwise it is pushed onto the work area of the monitor it
// is on, or, when no monitor shows it, the whole dock onto the nearest one.
// A dock longer than its monitor's work area is shown at a slot size that
// fits (SlotScale unchanged), down to 8 pixels at 96 dpi, and wholly along
// that monitor; one that does not fit even then is told once. A place moved
// for the screen so is kept for the file (RootPlaceKept). Sets RootVertical
// from the orientation code (409 horizontal, anything else vertical) and
// shows, moves, sizes and raises the root dock window.
void PlaceRootDock(DockRecord* dock, short orientation);
// The same, a dock too long even at the smallest size told only by the next
// TellRootDockTooLong: start-up places the root dock before its first paint
// and tells the user once the tree is whole, so the first paint waits for no
// one.
void PlaceRootDockQuietly(DockRecord* dock, short orientation);
void TellRootDockTooLong();
// Gives the slots the size at which the root dock, as RootVertical lays it
// out, fits its monitor, as PlaceRootDock will (quietly): its pictures are
// then made once, at the size they are shown.
void FitRootDockSlotSize(DockRecord* dock);

// Whether the root dock is slid off its edge now (AutoHide, dock/auto_hide.h,
// slides it off; placing the root dock brings it back).
extern bool RootDockHidden;

// The root dock is on a monitor of the density (dots per inch): the slot
// size of every dock is derived for it, the root dock placed again at its
// stored corner, the shown sub-docks placed beside their slots again and
// every dock repainted. Nothing changes when the slot size is already of
// that density.
void TakeRootDockDensity(DockRecord* root, UINT density);

// The monitors changed: the root dock goes back to the place the file holds,
// brought back onto the nearest monitor when none shows it any more, and open
// sub-docks close, as their place beside it is gone.
void ReplaceRootDockOnMonitors(DockRecord* root);

// Places a sub-dock beside its slot, towards the side of its parent's monitor
// that has room, and shows it (show 1) or hides it (show 0).
void PopOutDock(DockRecord* dock, short show);

// True when the sub-dock opens before its slot (above a horizontal parent,
// left of a vertical one), as PopOutDock places it; false when after.
bool PopsOutBefore(DockRecord* dock);

// Hides every popped-out sub-dock below the dock window, children first, and
// the dock itself when it is a shown sub-dock.
void PopDownDock(HWND wnd);

// The slot's rectangle in its dock's client area; false when the slot is not shown.
bool SlotClientRect(DockRecord* dock, const SlotRecord* slot, RECT* rect);

// Marks the slot's rectangle of the dock's client area for repainting.
void InvalidateSlot(DockRecord* dock, const SlotRecord* slot, short erase);
