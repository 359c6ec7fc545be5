// Removals that can be taken back. Removing an application or sub-dock slot
// (a drag off every dock, "Remove Slot", "Remove Sub-Dock") first keeps what
// it takes from the file: every section of the slot and, for a sub-dock, of
// every dock below it, each with its lines as the file held them. Putting one
// back inserts those sections where they were and loads the slot from them,
// so that the branch comes back byte for byte. The last REMOVALS_KEPT are
// kept, newest first, in a file of their own beside the configuration file
// (saved with it, as one change); a damaged or missing one is ignored.
#pragma once
#include "config/profile.h"
#include "model/records.h"
#include <stddef.h>
#include <string>
#include <vector>

enum { REMOVALS_KEPT = 10 };

struct RemovalRecord {
    unsigned long Serial;            // tells removals apart while the program runs
    short SlotType;                  // SLOT_APP or SLOT_SUBDOCK
    wchar_t Title[TITLE_SIZE];
    wchar_t DockID[DOCKID_SIZE];     // the dock the slot was in
    HWND DockWnd;                    // and its window, while the program runs: it follows the dock's moves
    short SlotNumber;                // and its place there
    std::vector<ProfileSectionCopy> Sections;  // in the file's order
};

// The removals kept, newest first (the file is read at the first use).
const std::vector<RemovalRecord>& KeptRemovals();
// Where a removal is in KeptRemovals by its serial; -1 when it is gone.
int FindRemoval(unsigned long serial);

// Removes an application or sub-dock slot as one change of the file, kept
// first: a sub-dock goes with every dock below it and all their sections,
// and the slot stays as an empty place of its dock. The serial of the kept
// removal, 0 when the slot held nothing to remove.
unsigned long RemoveSlotKept(SlotRecord* slot);

enum RestoreOutcome {
    RESTORE_DONE,
    RESTORE_NONE,      // no such removal
    RESTORE_NO_DOCK,   // the dock it was in is gone
    RESTORE_DOCK_FULL, // its place and every other shown slot of its dock are taken
    RESTORE_FAILED,    // it could not be loaded again (the user was told why)
};
// Puts removal `which` of KeptRemovals back as one change, in the dock it was
// in (found by its window while it lives, else by its identifier): at its
// place when that is empty, else at the nearest empty shown slot of its dock (the later
// one of two as near). On RESTORE_DONE the removal is no longer kept and
// *where (when given) is the slot it is in now; otherwise it stays kept and
// nothing changes.
RestoreOutcome RestoreRemoval(size_t which, SlotRecord** where);

// Forgets the removals in memory: the next use reads the file again (tests,
// which point the configuration at files of their own).
void ForgetRemovals();
