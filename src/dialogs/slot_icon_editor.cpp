/*
 * Tries out icon changes on a copy of a slot, drawn in a spare cache cell, and writes them to the
 * slot itself only in PutWorkingCopyInSlot. StartSlotIconEdit has to run first; browsing, typing a
 * file, stepping and choosing then change the copy, render it and refresh the number, count and
 * preview. ApplySlotIconFile judges a new file by the IconCount found after rendering, so that
 * order matters. EndSlotIconEdit clears the dock, and the preview is not drawn after that.
 */
#include "dialogs/slot_icon_editor.h"
#include "dialogs/browse.h"
#include "dialogs/icon_chooser_dialog.h"
#include "dock/geometry.h"
#include "dock/image_cache.h"
#include "dock/paint.h"
#include "dock/slot_picture.h"
#include "model/density.h"
#include "boxes/messages.h"
#include "model/settings.h"
#include "model/text.h"

void StartSlotIconEdit(SlotIconEditor* editor, const SlotIconControls* controls, DockRecord* dock,
                       SlotRecord* slot, SlotRecord* working)
{
    editor->Controls = controls;
    editor->Dock = dock;
    editor->Slot = slot;
    editor->Working = working;
    *working = *slot;
    working->CacheX = SPARE_CELL_X;
    // Rendering the copy also makes the pictures and icon counts of a dock
    // that had none yet.
    RenderSlotImage(dock, working);
}

void PutWorkingCopyInSlot(SlotIconEditor* editor)
{
    SlotRecord* slot = editor->Slot;
    // The copy's CacheX still points at the spare cell; without this line the slot would take that
    // cell over as its own.
    editor->Working->CacheX = slot->CacheX;
    *slot = *editor->Working;
    RenderSlotImage(editor->Dock, slot);
    InvalidateSlot(editor->Dock, slot, 0);
}

void EndSlotIconEdit(SlotIconEditor* editor)
{
    editor->Dock = nullptr;
    editor->Slot = nullptr;
}

void ShowSlotIconCopy(HWND dlg, const SlotIconEditor* editor)
{
    const SlotIconControls* c = editor->Controls;
    SetDlgItemInt(dlg, c->Number, (UINT)(editor->Working->IconPos + 1), TRUE);
    SetDlgItemInt(dlg, c->Count, (UINT)(int)editor->ShownIconCount, TRUE);
    InvalidateRect(GetDlgItem(dlg, c->Preview), nullptr, TRUE);
}

INT_PTR DrawSlotIconPreview(const SlotIconEditor* editor, WPARAM wParam, LPARAM lParam)
{
    const DRAWITEMSTRUCT* item = (const DRAWITEMSTRUCT*)lParam;
    // Controls is null in a zeroed editor until StartSlotIconEdit, and Dock is null again after
    // EndSlotIconEdit, so draw messages outside that span are declined.
    if (!editor->Controls || wParam != (WPARAM)editor->Controls->Preview || !item || !editor->Dock) return FALSE;
    int side = AtDensity(CELL_SIZE, SlotDensity);
    if (side == CELL_SIZE) {
        BlitSlotImage(item->hDC, editor->Dock, editor->Working, 0, 0, 0);
        return TRUE;
    }
    // The preview is a slot picture at 96 dpi: at another density it is
    // that many pixels at the docks' density, as the button around it is,
    // drawn at that size as the docks draw their slots.
    EnsureDockPictures(editor->Dock);
    RenderShownPicture(item->hDC, editor->Working, 0, side, side);
    return TRUE;
}

void ApplySlotIconFile(HWND dlg, SlotIconEditor* editor)
{
    SlotRecord* working = editor->Working;
    working->IconPos = 0;
    RenderSlotImage(editor->Dock, working);
    if (working->IconCount == 0) {
        ShowError(dlg, L"This file contains no icons");
        // Falls back to the slot, not to the copy's previous state, so a good file applied earlier
        // in the same dialog is dropped too. The second render renews IconCount for the count
        // shown below.
        working->IconPos = editor->Slot->IconPos;
        TextCopy(working->IconFile, editor->Slot->IconFile);
        SetDlgItemTextW(dlg, editor->Controls->FileField, working->IconFile);
        RenderSlotImage(editor->Dock, working);
    }
    editor->ShownIconCount = working->IconCount;
    ShowSlotIconCopy(dlg, editor);
}

bool TakeTypedSlotIconFile(HWND dlg, SlotIconEditor* editor)
{
    HWND field = GetDlgItem(dlg, editor->Controls->FileField);
    if (!SendMessageW(field, EM_GETMODIFY, 0, 0)) return false;
    // Cleared before applying, so that the next call returns false unless the user types again,
    // even after a file without icons.
    SendMessageW(field, EM_SETMODIFY, FALSE, 0);
    GetWindowTextW(field, editor->Working->IconFile, ICONFILE_SIZE);
    ApplySlotIconFile(dlg, editor);
    return true;
}

void StepSlotIcon(HWND dlg, SlotIconEditor* editor, WPARAM wParam)
{
    SlotRecord* working = editor->Working;
    short count = editor->ShownIconCount;
    switch (LOWORD(wParam)) {
    case SB_LINERIGHT:
        if (count > 0) {
            short next = (short)(working->IconPos + 1);
            // IconPos counts from 0: with 5 icons the last is 4, and a step from there gives 5,
            // which is held at 4.
            working->IconPos = next < count - 1 ? next : (short)(count - 1);
        }
        break;
    case SB_LINELEFT:
        if (count > 0 && working->IconPos > 0) --working->IconPos;
        break;
    }
    RenderSlotImage(editor->Dock, working);
    ShowSlotIconCopy(dlg, editor);
}

void ChooseSlotIcon(HWND dlg, SlotIconEditor* editor)
{
    if (editor->ShownIconCount <= 0 || editor->Working->IconCount <= 0) return;
    if (OpenIconChooser(dlg, editor->Working)) {
        RenderSlotImage(editor->Dock, editor->Working);
        ShowSlotIconCopy(dlg, editor);
    }
}

void BrowseSlotIconFile(HWND dlg, SlotIconEditor* editor)
{
    if (!BrowseIconFile(dlg, editor->Working->IconFile)) return;
    ApplySlotIconFile(dlg, editor);
    // Written after applying, because a file without icons leaves the slot's old path in the copy.
    SetDlgItemTextW(dlg, editor->Controls->FileField, editor->Working->IconFile);
}
