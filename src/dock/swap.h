// Exchanging the contents of two slot records, possibly of different docks.
#pragma once
#include "model/records.h"

// Exchanges everything but the position fields (SlotNumber, SlotIndex, CacheX,
// OwnerDock) of two slots; a sub-dock that changes places gets its new slot as
// ParentSlot and its new dock as registry parent. Both pictures are rendered
// again; neither the screen nor the file is touched.
void SwapSlots(SlotRecord* a, SlotRecord* b);
