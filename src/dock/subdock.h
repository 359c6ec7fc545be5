// The rules of sub-docks: opening and closing them by click, and what moving
// or removing a sub-dock slot does to the tree of docks and to the file.
// Showing and hiding themselves are PopOutDock and PopDownDock (geometry.h).
#pragma once
#include "model/records.h"

// A click on a sub-dock slot: closes its sub-dock with every dock opened from
// it when it is shown, otherwise opens it beside the slot. A sub-dock opens
// only from a dock that is itself shown.
void ToggleSubDock(SlotRecord* slot);

// True when dropping the dragged slot onto the target would put a sub-dock slot
// inside its own sub-dock: the target's sub-dock holds the dragged slot at any
// depth, or the dragged slot's sub-dock holds the target.
bool IsDropIntoOwnBranch(const SlotRecord* dragged, const SlotRecord* target);

// Exchanges a dragged slot with the slot it was dropped on, as one change of
// the file: the sections of each sub-dock slot taking part go before the
// exchange, and both places, with the whole subtree of every moved sub-dock
// under its new identifiers, are written after it.
void ExchangeDraggedSlots(SlotRecord* dragged, SlotRecord* target);

// Removes a slot dragged off every dock: an application slot's section goes;
// a sub-dock goes with every dock below it and all their sections. The slot
// stays as an empty place of its dock. The removal is kept (removals.h): its
// serial, 0 when there was nothing to remove.
unsigned long RemoveDraggedSlot(SlotRecord* slot);

// The number of slots a sub-dock made from a slot starts with (at most MaxDockSize).
enum { NEW_SUBDOCK_SLOTS = 10 };

// Make Sub-Dock: a new sub-dock of the slot's place takes the slot's contents
// into its first slot, and the slot becomes its sub-dock slot, from the
// working copy of the slot (an edited copy of its record, which gets the
// sub-dock's window, type and icon); both are saved at once, so that the
// sub-dock is there after a restart. Errors are told with owner as the owner.
// false when no sub-dock was made (the user was told why).
bool MakeSubDock(HWND owner, DockRecord* dock, SlotRecord* slot, SlotRecord* working);
