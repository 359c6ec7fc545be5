// The image cache of a dock: one memory bitmap of 38 x 38 cells, the spare
// cell the dialogs render their working copy into first (at x 0), then one
// cell for each slot whose picture is made (CellsMade): the bitmap grows when
// a slot past them is first wanted, so a dock costs the cells it shows.
//
// The root dock makes its cache when its window is created. A sub-dock loaded
// at start-up makes its cache, and renders its slots' pictures, only when one
// of them is first wanted: when the dock first pops out or is painted, or when
// a drag, a swap or a dialog needs one of its pictures. Until then its slots
// hold their records only, and RenderSlotImage of one of them draws nothing.
//
// Where the slot size (SlotWidth x SlotHeight) is not 38 x 38, a dock also
// keeps its shown slots' pictures drawn at that size, in a second bitmap of
// SlotWidth x SlotHeight cells (one for each slot it shows, up to as many as
// fit along the screens; more when a slot past them is wanted): the icons from their files' images nearest
// that size instead of a 38 x 38 cell stretched. The root dock makes it as it
// loads its slots, a sub-dock with its 38 x 38 cells when they are first
// wanted, any dock at the first paint (or drag) that needs it otherwise; it is
// kept in step with every rendering of a slot, and dropped when the size
// changes. The dialogs'
// previews keep to the 38 x 38 cells.
#pragma once
#include "model/records.h"

// The left edge of the spare cell, and of the cell of the slot at an index.
enum { SPARE_CELL_X = 0 };
inline int SlotCellX(short index)
{
    return (index + 1) * CELL_SIZE;
}

// Renders the slot's picture (background and icon) into its cell of the
// dock's cache, and its shown-size cell when the dock has one, and sets its
// IconCount. With no slot, releases the background
// bitmaps (the root dock's teardown).
void RenderSlotImage(DockRecord* dock, SlotRecord* slot);

// Empties the slot and blanks its cell in its own dock's cache.
void ClearSlot(SlotRecord* slot);

// Makes the dock's cache bitmap and memory context, the whole bitmap light grey.
void MakeImageCache(HWND wnd, DockRecord* dock);

// How many of the dock's slots, from the first, the screens can show at the
// slot size: as many as fit along the longest side of the screens and two
// more, no more than its SlotCount.
short SlotsTheScreensShow(const DockRecord* dock);

// The cache draws the cells of the slots the screens can show (as many as the
// dock shows, no more than fit along the screens) when it is made; a slot past
// them gets its cell, with those before it, when it is first wanted (painted,
// dragged, swapped), so a long dock reads only the icon files of what it shows.
bool IsCellMade(const DockRecord* dock, const SlotRecord* slot);
// Draws the slot's cell, and those of the slots before it, when it is not made
// yet; nothing for a dock without its cache.
void EnsureSlotCell(DockRecord* dock, SlotRecord* slot);

// Releases the cache and the shown-size cells; nothing when the dock has none.
void FreeImageCache(DockRecord* dock);

// Gives a dock that has no cache yet its cache and every slot's picture, as
// loading its slots would have rendered them; nothing when it has one.
void EnsureDockPictures(DockRecord* dock);

// Left edge of the slot's shown-size cell in dock->ShownDC, the cells made (or
// made afresh for a new size, or more of them for a slot past them) first; -1
// at the slot size 38 x 38, for a dialog's working copy, for a dock without
// its 38 x 38 cache, or when no bitmap could be made.
int ShownCellX(DockRecord* dock, SlotRecord* slot);

// Draws the slot's shown-size cell afresh (light grey for an empty slot) when
// its dock has one for it.
void UpdateShownCell(DockRecord* dock, SlotRecord* slot);

// Gives the dock its shown-size cells for its shown slots now, where the slot
// size is not 38 x 38 and it has its 38 x 38 cache but no cells of that size:
// called inside the icon batch that rendered its 38 x 38 cells, so that each
// icon file is read once for both.
void MakeShownPictures(DockRecord* dock);

// Releases the dock's shown-size cells; nothing when it has none.
void FreeShownCache(DockRecord* dock);

// To call after SlotWidth or SlotHeight changed: every dock drops its
// shown-size pictures and is repainted, each making them afresh at the new
// size when it is next painted (a hidden sub-dock when it next pops out).
void RefreshDockPicturesForSize();
