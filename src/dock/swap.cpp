#include "dock/swap.h"
#include "dock/paint.h"
#include "model/registry.h"

// The fields that belong to a slot's place rather than to its content.
struct SlotPosition {
    short SlotNumber;
    short SlotIndex;
    int CacheX;
    DockRecord* OwnerDock;
};

static SlotPosition TakePosition(const SlotRecord* slot)
{
    return SlotPosition{slot->SlotNumber, slot->SlotIndex, slot->CacheX, slot->OwnerDock};
}

static void PutPosition(SlotRecord* slot, const SlotPosition& position)
{
    slot->SlotNumber = position.SlotNumber;
    slot->SlotIndex = position.SlotIndex;
    slot->CacheX = position.CacheX;
    slot->OwnerDock = position.OwnerDock;
}

// Points a sub-dock that now hangs from this slot back at it, in its record
// and in the registry.
static void AdoptSubDock(SlotRecord* slot)
{
    if (slot->SlotType != SLOT_SUBDOCK) return;
    DockRecord* sub = FindDock(slot->SubDockWnd);
    if (!sub) return;
    sub->ParentSlot = slot;
    if (slot->OwnerDock) ReregisterDock(slot->SubDockWnd, slot->OwnerDock->DockWnd);
}

void SwapSlots(SlotRecord* a, SlotRecord* b)
{
    if (!a || !b || a == b) return;
    SlotPosition placeA = TakePosition(a), placeB = TakePosition(b);
    SlotRecord held = *a;
    *a = *b;
    *b = held;
    PutPosition(a, placeA);
    PutPosition(b, placeB);
    AdoptSubDock(a);
    AdoptSubDock(b);
    if (a->OwnerDock) RenderSlotImage(a->OwnerDock, a);
    if (b->OwnerDock) RenderSlotImage(b->OwnerDock, b);
}
