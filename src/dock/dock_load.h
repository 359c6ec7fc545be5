// Loading a dock's slots from the file (slot_persistence.h says where they
// are kept): its records and, through CreateDock, its whole tree of sub-docks.
#pragma once
#include "model/records.h"

// Fills every slot record of the dock from the file: the built-in slots of the
// root dock first, then every record, sub-docks created as they are met.
void LoadDockSlots(DockRecord* dock);

// Fills an empty slot record, whose place is set, from its section: an
// application, or a sub-dock with its tree (unless DeferSubDockWindows).
void LoadSlotFromFile(DockRecord* dock, SlotRecord* slot);

// While set, a dock that loads its slots leaves the windows of its sub-docks
// unmade, their slots loaded and pictured: start-up sets it while it makes the
// root dock, and makes them with MakeDeferredSubDocks once the root dock is on
// the screen.
extern short DeferSubDockWindows;
// Makes the sub-dock, with its whole tree, of every sub-dock slot of the dock
// that has none yet, in slot order, as loading would have made them.
void MakeDeferredSubDocks(DockRecord* dock);
