// The slot records of a dock. Room for MaxDockSize records is set aside in the
// address space when the dock is made, and never moves (parent slots, gestures
// and dialogs keep pointers to records). Memory is committed for the records
// up to its SlotCount (and any past it that hold something), which costs
// nothing until a record is written, and a record is made (its place set, its
// content emptied) only when it is wanted: at the start the root dock's that
// the screens can show, and in every dock those up to the last that holds
// something; later any slot a click, a key, a drop or a dialog reaches
// (SlotAt). A sub-dock's pop-out and paint make none. The records from SlotsHeld on are not made: they
// read as empty, and a pointer to one is only ever taken through SlotAt.
#pragma once
#include "model/records.h"

// Sets aside room for MaxDockSize records of the dock, none committed or made
// yet; false when the address space has no room.
bool ReserveSlotRecords(DockRecord* dock);

// Commits memory for the dock's first `count` records (no more than
// MaxDockSize); false, with nothing changed, when the memory cannot be had.
bool CommitSlotRecords(DockRecord* dock, short count);
// As CommitSlotRecords, telling the user when the memory cannot be had.
bool CommitSlotRecordsOrTell(DockRecord* dock, short count, HWND owner);

// Makes the dock's first `count` records (committing them first): the ones
// not made yet get their places (OwnerDock, SlotIndex, SlotNumber after the
// record before them, CacheX) and empty content. false, with nothing changed,
// when the memory cannot be had.
bool HoldSlotRecords(DockRecord* dock, short count);

// The record at an index of the dock's committed records, made first when it
// is not yet; none outside them.
SlotRecord* SlotAt(DockRecord* dock, int index);

// The SlotNumber of the record at an index, made or not.
short SlotNumberAt(const DockRecord* dock, short index);

// Gives back the records' memory and room.
void FreeSlotRecords(DockRecord* dock);
