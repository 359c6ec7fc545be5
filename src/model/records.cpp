/*
 * Empties slot records and forms sub-dock identifiers from the parent dock's identifier and a slot
 * number. For a new identifier the dock must already be registered with a parent window, and its
 * ParentSlot and that slot's OwnerDock must be set.
 */
#include "model/records.h"
#include "model/messages.h"
#include "model/registry.h"
#include "model/text.h"

void ResetSlotContent(SlotRecord* slot)
{
    slot->SlotType = SLOT_EMPTY;
    // Only forgets the window: nothing here destroys it or takes it out of the registry.
    slot->SubDockWnd = 0;
    slot->Title[0] = 0;
    slot->AppName[0] = 0;
    slot->CmdLine[0] = 0;
    slot->RunTimeDir[0] = 0;
    slot->StartState = START_NORMAL;
    slot->StartOnTop = 0;
    slot->StartSeparate = 0;
    slot->WinX = 0;
    slot->WinY = 0;
    slot->WinWidth = 400;
    slot->WinHeight = 200;
    slot->IconFile[0] = 0;
    slot->IconPos = 0;
    slot->IconCount = 0;
}

bool FormSubDockID(wchar_t* dst, size_t size, const wchar_t* parentID, short slotNumber)
{
    // Parent "1" and slot 3 give "1.3"; a dock at slot 2 of that one gets "1.3.2".
    return TextFormat(dst, size, L"%ls.%d", parentID, (int)slotNumber);
}

void UpdateSubDockID(DockRecord* dock, short slotNumber)
{
    if (!dock->IsSubDock) {
        ShowError(0, L"Error, attempt to UpdateSubDockID of RootDock");
        return;
    }
    if (FindParentWnd(dock->DockWnd) == 0 || !dock->ParentSlot || !dock->ParentSlot->OwnerDock) {
        ShowError(0, L"Error, attempt to UpdateSubDockID of SubDock with no parent");
        return;
    }
    wchar_t id[DOCKID_SIZE];
    // Formed in a local buffer, so a text that is too long leaves the present DockID untouched.
    if (!FormSubDockID(id, DOCKID_SIZE, dock->ParentSlot->OwnerDock->DockID, slotNumber)) {
        ShowError(0, L"Error, Dock ID of %ls.%d is longer than %d characters", dock->ParentSlot->OwnerDock->DockID,
                  (int)slotNumber, DOCKID_SIZE - 1);
        return;
    }
    TextCopy(dock->DockID, id);
    // The registry's copy follows the dock, so the old identifier is free again.
    UpdateDockIDCopy(dock->DockWnd, dock->DockID);
}
