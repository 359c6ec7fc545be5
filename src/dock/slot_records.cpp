#include "dock/slot_records.h"
#include "dock/image_cache.h"
#include "boxes/messages.h"
#include "model/settings.h"

// The records live in memory of their own, not the heap's: room for all of
// them is reserved at once, so they never move, and pages are committed only
// up to the records a dock may show. A committed page that nothing has written
// to is not in memory; it reads as zeros, an empty slot.
bool ReserveSlotRecords(DockRecord* dock)
{
    size_t bytes = (size_t)(MaxDockSize > 0 ? MaxDockSize : 1) * sizeof(SlotRecord);
    dock->Slots = (SlotRecord*)VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
    dock->SlotsCommitted = dock->SlotsHeld = 0;
    return dock->Slots != nullptr;
}

bool CommitSlotRecords(DockRecord* dock, short count)
{
    if (count > MaxDockSize) count = MaxDockSize;
    if (!dock->Slots) return false;
    if (count <= dock->SlotsCommitted) return true;
    // Committing pages already committed changes nothing in them.
    if (!VirtualAlloc(dock->Slots, (size_t)count * sizeof(SlotRecord), MEM_COMMIT, PAGE_READWRITE)) return false;
    dock->SlotsCommitted = count;
    return true;
}

bool CommitSlotRecordsOrTell(DockRecord* dock, short count, HWND owner)
{
    if (CommitSlotRecords(dock, count)) return true;
    ShowError(owner, L"Cannot allocate memory for dock slots");
    return false;
}

bool HoldSlotRecords(DockRecord* dock, short count)
{
    if (count > MaxDockSize) count = MaxDockSize;
    if (!CommitSlotRecords(dock, count)) return false;
    for (short i = dock->SlotsHeld; i < count; ++i) {
        SlotRecord* slot = &dock->Slots[i];
        ResetSlotContent(slot);
        slot->OwnerDock = dock;
        slot->SlotIndex = i;
        slot->SlotNumber = SlotNumberAt(dock, i);
        slot->CacheX = SlotCellX(i);
        dock->SlotsHeld = (short)(i + 1);
    }
    return true;
}

SlotRecord* SlotAt(DockRecord* dock, int index)
{
    if (!dock || index < 0 || index >= dock->SlotsCommitted) return nullptr;
    // Committed already: making the records cannot fail.
    if (index >= dock->SlotsHeld) HoldSlotRecords(dock, (short)(index + 1));
    return &dock->Slots[index];
}

short SlotNumberAt(const DockRecord* dock, short index)
{
    if (index < dock->SlotsHeld) return dock->Slots[index].SlotNumber;
    // The built-in slots, which keep the number 0, are always made; the
    // others count up from 1.
    short last = dock->SlotsHeld > 0 ? dock->Slots[dock->SlotsHeld - 1].SlotNumber : 0;
    return (short)(last + index - dock->SlotsHeld + 1);
}

void FreeSlotRecords(DockRecord* dock)
{
    if (dock->Slots) VirtualFree(dock->Slots, 0, MEM_RELEASE);
    dock->Slots = nullptr;
    dock->SlotsCommitted = dock->SlotsHeld = 0;
}
