// The image cache of a dock: one memory bitmap of 38 x 38 cells, one per slot
// plus the spare cell the dialogs render their working copy into.
//
// The root dock makes its cache when its window is created. A sub-dock loaded
// at start-up makes its cache, and renders its slots' pictures, only when one
// of them is first wanted: when the dock first pops out or is painted, or when
// a drag, a swap or a dialog needs one of its pictures. Until then its slots
// hold their records only, and RenderSlotImage of one of them draws nothing.
#pragma once
#include "model/records.h"

// While set, sub-docks created from then on make their image cache on first
// need; start-up sets it around the loading of the tree and clears it after.
extern short DeferSubDockPictures;

// Makes the dock's cache bitmap and memory context, the whole bitmap light grey.
void MakeImageCache(HWND wnd, DockRecord* dock);

// Releases the cache; nothing when the dock has none.
void FreeImageCache(DockRecord* dock);

// Gives a dock that has no cache yet its cache and every slot's picture, as
// loading its slots would have rendered them; nothing when it has one.
void EnsureDockPictures(DockRecord* dock);
