#include "builtin/builtin_slots.h"
#include "builtin/mail_check.h"
#include "builtin/titles.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/settings.h"

void ExitWindowsFromSlot(DockRecord* dock)
{
    if (WinExitConfirm &&
        AskUser(dock->DockWnd, EXIT_CONFIRM_TEXT, EXIT_CONFIRM_CAPTION, MB_OKCANCEL | MB_ICONHAND) != IDOK)
        return;
    // Always a log off, whatever ShutdownAction holds: it is kept for the
    // options dialog only. When the session goes on (a program refused),
    // nothing more happens.
    ExitWindowsSeam(EWX_LOGOFF, 0);
}

bool ActivateBuiltInSlot(DockRecord* dock, SlotRecord* slot)
{
    if (!dock || !slot) return false;
    switch (slot->SlotType) {
    case SLOT_WINEXIT: ExitWindowsFromSlot(dock); return true;
    case SLOT_MAIL: ClearNewMailMark(dock, slot); return true;
    case SLOT_CLOCK: return true;
    }
    return false;
}

bool IsBuiltInSlot(const SlotRecord* slot)
{
    switch (slot->SlotType) {
    case SLOT_TITLE:
    case SLOT_WINEXIT:
    case SLOT_CLOCK:
    case SLOT_MAIL: return true;
    }
    return false;
}

short FirstOrdinarySlot(const DockRecord* dock)
{
    short i = 0;
    while (i < dock->SlotsHeld && IsBuiltInSlot(&dock->Slots[i])) ++i;
    return i;
}
