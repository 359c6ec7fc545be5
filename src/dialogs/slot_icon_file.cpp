/*
 * Tries a new icon file on a slot's working copy and falls back to the slot's own icon when
 * rendering finds none.
 */
#include "dialogs/slot_icon_file.h"
#include "dock/paint.h"
#include "model/messages.h"
#include "model/text.h"

short ApplyIconFileToCopy(HWND dlg, int iconFieldID, DockRecord* dock, SlotRecord* working, const SlotRecord* slot)
{
    working->IconPos = 0;
    RenderSlotImage(dock, working);
    if (working->IconCount == 0) {
        ShowError(dlg, L"This file contains no icons");
        working->IconPos = slot->IconPos;
        TextCopy(working->IconFile, slot->IconFile);
        SetDlgItemTextW(dlg, iconFieldID, working->IconFile);
        // Renews the picture and the IconCount returned below.
        RenderSlotImage(dock, working);
    }
    return working->IconCount;
}
