#include "dock/key_focus.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "model/settings.h"

SlotRecord* KeyFocusSlot;

void SetKeyFocus(SlotRecord* slot)
{
    if (slot == KeyFocusSlot) return;
    // Erased too: an empty slot has no picture that would cover the old mark.
    if (KeyFocusSlot) InvalidateSlot(KeyFocusSlot->OwnerDock, KeyFocusSlot, 1);
    KeyFocusSlot = slot;
    if (slot) InvalidateSlot(slot->OwnerDock, slot, 1);
}

void DrawKeyFocus(HDC dc, DockRecord* dock, const RECT* update)
{
    SlotRecord* slot = KeyFocusSlot;
    RECT rect, common;
    if (!slot || slot->OwnerDock != dock || !SlotClientRect(dock, slot, &rect)) return;
    if (!IntersectRect(&common, &rect, update)) return;
    // DrawFocusRect inverts: an empty slot, which PaintSlot leaves alone, is
    // filled first, so that a second paint does not take the mark off again.
    if (slot->SlotType == SLOT_EMPTY) EraseSlotCell(dc, dock, slot);
    // Inside the button's raised edge.
    int inset = SlotWidth >= 12 ? 3 : 1;
    InflateRect(&rect, -inset, -inset);
    DrawFocusRect(dc, &rect);
}

void ForgetKeyFocusOf(DockRecord* dock)
{
    if (KeyFocusSlot && KeyFocusSlot->OwnerDock == dock) KeyFocusSlot = nullptr;
}
