#include "dock/key_focus.h"
#include "dock/geometry.h"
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

void ForgetKeyFocusOf(DockRecord* dock)
{
    if (KeyFocusSlot && KeyFocusSlot->OwnerDock == dock) KeyFocusSlot = nullptr;
}
