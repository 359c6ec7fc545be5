// The rules of sub-docks: opening and closing them by click, and what moving
// or removing a sub-dock slot does to the tree of docks and to the file.
// Showing and hiding themselves are PopOutDock and PopDownDock (geometry.h).
#pragma once
#include "model/records.h"

// A click on a sub-dock slot: closes its sub-dock with every dock opened from
// it when it is shown, otherwise opens it beside the slot. A sub-dock opens
// only from a dock that is itself shown.
void ToggleSubDock(SlotRecord* slot);

// 1 when dropping the dragged slot onto the target would put a sub-dock slot
// inside its own sub-dock: the target's sub-dock holds the dragged slot at any
// depth, or the dragged slot's sub-dock holds the target.
short IsDropIntoOwnBranch(const SlotRecord* dragged, const SlotRecord* target);

// Exchanges a dragged slot with the slot it was dropped on, as one change of
// the file: the sections of each sub-dock slot taking part go before the
// exchange, and both places, with the whole subtree of every moved sub-dock
// under its new identifiers, are written after it.
void ExchangeDraggedSlots(SlotRecord* dragged, SlotRecord* target);

// Removes a slot dragged off every dock: an application slot's section goes;
// a sub-dock goes with every dock below it and all their sections. The slot
// stays as an empty place of its dock.
void RemoveDraggedSlot(SlotRecord* slot);
