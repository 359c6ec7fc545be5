// Every dock keeps its slot count in "Dock Options <id>" and every application
// or sub-dock slot its contents in "Slot <id>.<number>". Loading builds a
// dock's slots and, through CreateDock, its whole tree of sub-docks; the
// writers change the file piecewise as slots change.
#pragma once
#include "model/records.h"

// Sets the dock's SlotCount from its "Dock Options" section (default
// MaxDockSize). The number is read as the profile functions read one, but a
// value of 32768 and above is not wrapped into 16 bits: it is more than any
// dock holds. The root dock always shows at least its title slot; a count
// that would leave it none, or one beyond 16 bits, is told to the user.
void ReadDockSlotCount(DockRecord* dock);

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

// Writes the dock's SlotCount and that of every sub-dock in its shown slots.
void WriteDockSettings(DockRecord* dock);

// Removes the slot's sections (and a sub-dock's, recursively) from the file.
void DeleteSlotSettings(DockRecord* dock, SlotRecord* slot);

// Rewrites the slot's section from its record (a sub-dock's, recursively,
// under its current identifier).
void WriteSlotSettings(DockRecord* dock, SlotRecord* slot);
