// Loading a dock's slots from the file (slot_persistence.h says where they
// are kept): its records and, through CreateDock, its whole tree of sub-docks.
#pragma once
#include "dock/load_options.h"
#include "model/records.h"

// Fills every slot record of the dock from the file: the built-in slots of the
// root dock first, then every record, sub-docks created as they are met
// (unless the options leave their windows for later).
void LoadDockSlots(DockRecord* dock, DockLoadOptions options = {});

// Fills an empty slot record, whose place is set, from its section: an
// application, or a sub-dock with its tree (unless the options leave its
// window for later).
void LoadSlotFromFile(DockRecord* dock, SlotRecord* slot, DockLoadOptions options = {});

// Reads the slots of the dock that its loading left for later (the options'
// DeferSlotsPastTheScreens): start-up calls it once the root dock is on the
// screen, before any input is taken; a slot that holds something is painted
// again. Nothing when every slot has been read.
void ReadRemainingSlots(DockRecord* dock, DockLoadOptions options);

// Makes the sub-dock, with its whole tree, of every sub-dock slot of the dock
// that has none yet, in slot order, as loading would have made them: start-up
// loads the root dock with DeferSubDockWindows and calls this once the root
// dock is on the screen. The options' DeferSubDockPictures holds for them.
void MakeDeferredSubDocks(DockRecord* dock, DockLoadOptions options);
