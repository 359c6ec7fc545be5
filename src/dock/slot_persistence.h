// Every dock keeps its slot count in "Dock Options <id>" and every application
// or sub-dock slot its contents in "Slot <id>.<number>"; the writers change the
// file piecewise as slots change (dock_load.h reads a dock's slots).
#pragma once
#include "model/records.h"

// Sets the dock's SlotCount from its "Dock Options" section (default
// MaxDockSize). The number is read as the profile functions read one, but a
// value of 32768 and above is not wrapped into 16 bits: it is more than any
// dock holds. The root dock always shows at least its title slot; a count
// that would leave it none, or one beyond 16 bits, is told to the user.
void ReadDockSlotCount(DockRecord* dock);


// Writes the dock's SlotCount and that of every sub-dock in its shown slots.
void WriteDockSettings(DockRecord* dock);

// Removes the slot's sections (and a sub-dock's, recursively) from the file.
void DeleteSlotSettings(DockRecord* dock, SlotRecord* slot);

// Rewrites the slot's section from its record (a sub-dock's, recursively,
// under its current identifier).
void WriteSlotSettings(DockRecord* dock, SlotRecord* slot);
