// Where the keyboard is on the docks: one slot of one dock, or none. The root
// dock's window keeps the foreground and the keys while the focus walks into
// sub-docks (they take no activation); the slot is marked by a focus
// rectangle drawn at paint time.
#pragma once
#include "model/records.h"

// The slot the keys act on (its dock is its OwnerDock), or none.
extern SlotRecord* KeyFocusSlot;

// Moves the focus to the slot (none takes it away) and repaints both places.
void SetKeyFocus(SlotRecord* slot);

// Called before a dock's records go: the focus leaves its slots.
void ForgetKeyFocusOf(DockRecord* dock);
