#include "dock/swap.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/settings.h"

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

// Exchanges two same-sized pictures that do not overlap, of memory contexts
// of one format, in place: three exclusive-ors (a ^= b, b ^= a, a ^= b) give
// every pixel's bits back exactly, with no third picture to make (making one
// costs a swap more than the copies).
static void ExchangePixels(HDC a, int ax, HDC b, int bx, int width, int height)
{
    BitBlt(a, ax, 0, width, height, b, bx, 0, SRCINVERT);
    BitBlt(b, bx, 0, width, height, a, ax, 0, SRCINVERT);
    BitBlt(a, ax, 0, width, height, b, bx, 0, SRCINVERT);
}

// Whether the slot has a shown-size cell of the current slot size.
static bool HasShownCell(const SlotRecord* slot)
{
    const DockRecord* dock = slot->OwnerDock;
    return dock->ShownDC && dock->ShownWidth == SlotWidth && dock->ShownHeight == SlotHeight && slot->SlotIndex >= 0 &&
           slot->SlotIndex < dock->ShownCells;
}

// The pictures of two slots whose contents have just been exchanged: each
// slot's cells hold the other's content now, so their pixels change places
// and no icon file is read again. A picture that is not made yet (a dock
// whose cache waits for its first need, a cell past what the screens show, a
// slot past its dock's shown-size cells) is drawn as its content says.
static void ExchangePictures(SlotRecord* a, SlotRecord* b)
{
    DockRecord *da = a->OwnerDock, *db = b->OwnerDock;
    if (!da || !db || !da->CacheDC || !db->CacheDC || !IsCellMade(da, a) || !IsCellMade(db, b)) {
        if (da) RenderSlotImage(da, a);
        if (db) RenderSlotImage(db, b);
        return;
    }
    ExchangePixels(da->CacheDC, a->CacheX, db->CacheDC, b->CacheX, CELL_SIZE, CELL_SIZE);
    if (HasShownCell(a) && HasShownCell(b)) {
        ExchangePixels(da->ShownDC, a->SlotIndex * da->ShownWidth, db->ShownDC, b->SlotIndex * db->ShownWidth,
                       SlotWidth, SlotHeight);
        return;
    }
    UpdateShownCell(da, a);
    UpdateShownCell(db, b);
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
    ExchangePictures(a, b);
}
