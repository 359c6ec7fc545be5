// The icon part that the Application Options and Sub-Dock Options dialogs
// share: the icon file field, the icon arrows (a scroll bar used as a pair of
// arrow buttons), the icon number and count, and the preview button, which
// shows the working copy of the slot from its dock's spare cache cell.
#pragma once
#include "model/records.h"

// The controls of the icon part in one dialog template.
struct SlotIconControls {
    int FileField;
    int Number;
    int Count;
    int Preview;
};

// The icon part of the open dialog: its controls, the dock that draws the
// working copy, the slot edited, the working copy and the icon count shown.
struct SlotIconEditor {
    const SlotIconControls* Controls;
    DockRecord* Dock;
    SlotRecord* Slot;
    SlotRecord* Working;
    short ShownIconCount;
};

// Copies the slot into the working copy, moves the copy into the dock's spare
// cell after the last slot cell (the slot's own picture stays as it is) and
// renders it. The caller sets the icon count shown.
void StartSlotIconEdit(SlotIconEditor* editor, const SlotIconControls* controls, DockRecord* dock,
                       SlotRecord* slot, SlotRecord* working);

// The working copy replaces the slot in the slot's own cache cell, which is
// rendered and repainted (OK).
void PutWorkingCopyInSlot(SlotIconEditor* editor);

// Forgets the dialog's slot and dock as the dialog goes.
void EndSlotIconEdit(SlotIconEditor* editor);

// Shows the icon number and count and redraws the preview.
void ShowSlotIconCopy(HWND dlg, const SlotIconEditor* editor);

// WM_DRAWITEM: draws the working copy's cell, unscaled, into the preview button.
INT_PTR DrawSlotIconPreview(const SlotIconEditor* editor, WPARAM wParam, LPARAM lParam);

// Takes the working copy's new icon file from its first icon; a file without
// icons says so and puts back the slot's own icon file and number.
void ApplySlotIconFile(HWND dlg, SlotIconEditor* editor);

// OK with a newly typed icon file only applies and shows it: true when it did.
bool TakeTypedSlotIconFile(HWND dlg, SlotIconEditor* editor);

// The icon arrows (WM_HSCROLL) step the icon number between 1 and the icon count.
void StepSlotIcon(HWND dlg, SlotIconEditor* editor, WPARAM wParam);

// The preview pressed: the icon chooser on the working copy, when there are icons to choose.
void ChooseSlotIcon(HWND dlg, SlotIconEditor* editor);

// Browse for the icon file: a chosen file is applied at once.
void BrowseSlotIconFile(HWND dlg, SlotIconEditor* editor);
