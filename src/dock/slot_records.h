// The slot records of a dock. Room for MaxDockSize records is set aside in the
// address space when the dock is made, and memory is given only to the records
// the dock holds: those up to its SlotCount and any past it that hold
// something. A record never moves once it exists (parent slots, gestures and
// dialogs keep pointers to records), and one the dock does not hold yet is
// empty by definition.
#pragma once
#include "model/records.h"

// Sets aside room for MaxDockSize records of the dock, holding none yet;
// false when the address space has no room.
bool ReserveSlotRecords(DockRecord* dock);

// Makes the dock hold its first `count` records (no more than MaxDockSize):
// the ones it did not hold get memory, their places (OwnerDock, SlotIndex,
// SlotNumber after the record before them, CacheX) and empty content. false,
// with nothing changed, when the memory cannot be had.
bool HoldSlotRecords(DockRecord* dock, short count);

// As HoldSlotRecords, telling the user when the memory cannot be had.
bool HoldSlotRecordsOrTell(DockRecord* dock, short count, HWND owner);

// Gives back the records' memory and room.
void FreeSlotRecords(DockRecord* dock);
