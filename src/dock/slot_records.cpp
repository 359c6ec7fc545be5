#include "dock/slot_records.h"
#include "dock/image_cache.h"
#include "model/messages.h"
#include "model/settings.h"

// The records live in memory of their own, not the heap's: room for all of
// them is reserved at once, so they never move, and pages are committed only
// for the records the dock holds (a dock of MaxDockSize 999 showing 32 slots
// costs 32 records, not 3 MB).
bool ReserveSlotRecords(DockRecord* dock)
{
    size_t bytes = (size_t)(MaxDockSize > 0 ? MaxDockSize : 1) * sizeof(SlotRecord);
    dock->Slots = (SlotRecord*)VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
    dock->SlotsHeld = 0;
    return dock->Slots != nullptr;
}

bool HoldSlotRecords(DockRecord* dock, short count)
{
    if (count > MaxDockSize) count = MaxDockSize;
    if (!dock->Slots || count <= dock->SlotsHeld) return dock->Slots != nullptr;
    // Committing pages already committed changes nothing in them.
    if (!VirtualAlloc(dock->Slots, (size_t)count * sizeof(SlotRecord), MEM_COMMIT, PAGE_READWRITE)) return false;
    for (short i = dock->SlotsHeld; i < count; ++i) {
        SlotRecord* slot = &dock->Slots[i];
        ResetSlotContent(slot);
        slot->OwnerDock = dock;
        slot->SlotIndex = i;
        // The built-in slots keep the number 0; the others count up from 1.
        slot->SlotNumber = (short)(i > 0 ? dock->Slots[i - 1].SlotNumber + 1 : 1);
        slot->CacheX = SlotCellX(i);
    }
    dock->SlotsHeld = count;
    return true;
}

bool HoldSlotRecordsOrTell(DockRecord* dock, short count, HWND owner)
{
    if (HoldSlotRecords(dock, count)) return true;
    ShowError(owner, L"Cannot allocate memory for dock slots");
    return false;
}

void FreeSlotRecords(DockRecord* dock)
{
    if (dock->Slots) VirtualFree(dock->Slots, 0, MEM_RELEASE);
    dock->Slots = nullptr;
    dock->SlotsHeld = 0;
}
