#include "dock/subdock.h"
#include "dock/slot_records.h"
#include "config/profile.h"
#include "dock/dock_create.h"
#include "dock/geometry.h"
#include "dock/icon_source.h"
#include "dock/paint.h"
#include "dock/removals.h"
#include "dock/slot_persistence.h"
#include "dock/swap.h"
#include "boxes/messages.h"
#include "dock/registration.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include <shellapi.h>

void ToggleSubDock(SlotRecord* slot)
{
    if (!slot || slot->SlotType != SLOT_SUBDOCK) return;
    DockRecord* sub = FindDock(slot->SubDockWnd);
    if (!sub) return;
    if (IsDockPoppedOut(slot->SubDockWnd)) {
        PopDownDock(slot->SubDockWnd);
        return;
    }
    // A sub-dock is shown only while every dock above it is shown.
    if (slot->OwnerDock && IsWindowVisible(slot->OwnerDock->DockWnd)) PopOutDock(sub, 1);
}

bool IsDropIntoOwnBranch(const SlotRecord* dragged, const SlotRecord* target)
{
    if (!dragged || !target) return false;
    if (target->SlotType == SLOT_SUBDOCK && IsAncestorOrSelf(target->SubDockWnd, dragged)) return true;
    // The dragged sub-dock's branch is closed while it is dragged, so none of
    // its slots can be under the pointer; should one be, the exchange would
    // make the sub-dock its own ancestor.
    if (dragged->SlotType == SLOT_SUBDOCK && IsAncestorOrSelf(dragged->SubDockWnd, target)) return true;
    return false;
}

// Writes the "Dock Options" sections of the sub-dock a slot holds and of the
// docks below it, under the identifiers they have just been given.
static void WriteMovedSubDock(const SlotRecord* slot)
{
    if (slot->SlotType != SLOT_SUBDOCK) return;
    DockRecord* sub = FindDock(slot->SubDockWnd);
    if (sub) WriteDockSettings(sub);
}

void ExchangeDraggedSlots(SlotRecord* dragged, SlotRecord* target)
{
    // One user action, one save of the file, however many sections it moves.
    ProfileUpdate update;
    if (target->SlotType == SLOT_SUBDOCK) {
        // Hidden with its branch whether or not it shows itself, so that no
        // dock below it stays open beside a place it no longer has.
        PopDownDock(target->SubDockWnd);
        DeleteSlotSettings(target->OwnerDock, target);
    }
    if (dragged->SlotType == SLOT_SUBDOCK) DeleteSlotSettings(dragged->OwnerDock, dragged);
    SwapSlots(dragged, target);
    WriteSlotSettings(target->OwnerDock, target);
    WriteSlotSettings(dragged->OwnerDock, dragged);
    WriteMovedSubDock(target);
    WriteMovedSubDock(dragged);
}

unsigned long RemoveDraggedSlot(SlotRecord* slot)
{
    return RemoveSlotKept(slot);
}

bool MakeSubDock(HWND owner, DockRecord* dock, SlotRecord* slot, SlotRecord* working)
{
    wchar_t id[DOCKID_SIZE + 16];
    FormSubDockID(id, DOCKID_SIZE + 16, dock->DockID, slot->SlotNumber);
    // A second dock of the same identifier would end the program.
    if (IsDockIDInUse(id)) {
        ShowError(owner, L"Error, a Sub-Dock with the ID %ls exists already; no Sub-Dock is made.", id);
        return false;
    }
    DockLoadOptions options = {};
    options.SlotCount = MaxDockSize < (short)NEW_SUBDOCK_SLOTS ? MaxDockSize : (short)NEW_SUBDOCK_SLOTS;
    HWND wnd = CreateDock(1, dock->DockWnd, id, options);
    DockRecord* sub = wnd ? FindDock(wnd) : nullptr;
    // CreateDock has told the user why no dock was made.
    if (!sub) return false;
    working->SubDockWnd = wnd;
    sub->ParentSlot = slot;
    SwapSlots(SlotAt(sub, 0), slot);

    working->SlotType = SLOT_SUBDOCK;
    wchar_t progman[MAX_PATH] = L"";
    if ((UINT_PTR)FindExecutableW(L"progman.exe", nullptr, progman) < 32)
        ShowError(owner, L"Program Manager not found, cannot select default Icon.");
    TextCopy(working->IconFile, progman);
    working->IconPos = 0;
    // Where that file holds no icon (Wine's has none), the program's own sub-dock picture.
    if (CountFileIcons(progman) == 0) {
        wchar_t own[MAX_PATH];
        short position = 0;
        if (BuiltInSubDockIcon(own, MAX_PATH, &position) && TextCopy(working->IconFile, own))
            working->IconPos = position;
    }
    RenderSlotImage(dock, working);
    working->CacheX = slot->CacheX;
    *slot = *working;

    PopOutDock(sub, 0);
    {
        ProfileUpdate update;
        WriteDockSettings(sub);
        WriteSlotSettings(dock, slot);
    }
    RenderSlotImage(dock, slot);
    InvalidateSlot(dock, slot, 0);
    return true;
}
