#include "dialogs/subdock_options_dialog.h"
#include "dialogs/slot_icon_file.h"
#include "config/profile.h"
#include "config/slot_persistence.h"
#include "dialogs/browse.h"
#include "dialogs/icon_chooser_dialog.h"
#include "dock/dock_create.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "model/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include "resource.h"

// While the dialog is open: the sub-dock slot, its dock, its sub-dock, the
// working copy (drawn in the parent dock's spare cache cell), the sub-dock's
// slot count at opening and the icon count shown.
static SlotRecord* SubSlot;
static DockRecord* ParentDock;
static DockRecord* SubDock;
static SlotRecord SubWorking;
static short SavedSlotCount;
static short SubShownIconCount;

// Shows the icon number and the icon count.
static void ShowSubIconNumbers(HWND dlg)
{
    SetDlgItemInt(dlg, IDC_SUBOPT_ICONNUMBER, (UINT)(SubWorking.IconPos + 1), TRUE);
    SetDlgItemInt(dlg, IDC_SUBOPT_ICONCOUNT, (UINT)(int)SubShownIconCount, TRUE);
}

// Redraws the icon preview button from the working copy's cell.
static void InvalidateSubPreview(HWND dlg)
{
    InvalidateRect(GetDlgItem(dlg, IDC_SUBOPT_PREVIEW), nullptr, TRUE);
}

// Takes the working copy, shows it, and shows the sub-dock beside its slot.
static INT_PTR OnSubDockInit(HWND dlg, LPARAM lParam)
{
    SubSlot = (SlotRecord*)lParam;
    ParentDock = SubSlot->OwnerDock;
    SubDock = FindDock(SubSlot->SubDockWnd);
    if (!SubDock || !ParentDock) {
        // Not a sub-dock slot with a live sub-dock: there is nothing to edit.
        EndDialog(dlg, 0);
        return TRUE;
    }
    SubWorking = *SubSlot;
    SavedSlotCount = SubDock->SlotCount;
    SubWorking.CacheX = MaxDockSize * CELL_SIZE;
    SubShownIconCount = SubSlot->IconCount;
    RenderSlotImage(ParentDock, &SubWorking);

    HWND iconField = GetDlgItem(dlg, IDC_SUBOPT_ICONFILE);
    SendMessageW(iconField, EM_LIMITTEXT, ICONFILE_SIZE, 0);
    SetWindowTextW(iconField, SubWorking.IconFile);
    SetDlgItemInt(dlg, IDC_SUBOPT_SLOTCOUNT, (UINT)(int)SubDock->SlotCount, TRUE);
    ShowSubIconNumbers(dlg);
    SendMessageW(iconField, EM_SETMODIFY, FALSE, 0);

    SetDlgItemTextW(dlg, IDC_SUBOPT_DOCKID, SubDock->DockID);
    SendDlgItemMessageW(dlg, IDC_SUBOPT_TITLE, EM_LIMITTEXT, TITLE_SIZE, 0);
    SetDlgItemTextW(dlg, IDC_SUBOPT_TITLE, SubWorking.Title);
    PopOutDock(SubDock, 1);
    return TRUE;
}

// Draws the working copy's cell, unscaled, into the preview button.
static INT_PTR OnSubDockDrawItem(WPARAM wParam, LPARAM lParam)
{
    const DRAWITEMSTRUCT* item = (const DRAWITEMSTRUCT*)lParam;
    if (wParam != IDC_SUBOPT_PREVIEW || !item || !ParentDock) return FALSE;
    BlitSlotImage(item->hDC, ParentDock, &SubWorking, 0, 0, 0);
    return TRUE;
}

// The new icon file from its first icon, or back to the slot's own when it
// has none.
static void ApplySubIconFile(HWND dlg)
{
    SubShownIconCount = ApplyIconFileToCopy(dlg, IDC_SUBOPT_ICONFILE, ParentDock, &SubWorking, SubSlot);
    ShowSubIconNumbers(dlg);
    InvalidateSubPreview(dlg);
}

// OK: a newly typed icon file is only shown; otherwise the working copy
// replaces the slot, the sub-dock goes back in and both are saved.
static INT_PTR OnSubDockOK(HWND dlg)
{
    HWND iconField = GetDlgItem(dlg, IDC_SUBOPT_ICONFILE);
    if (SendMessageW(iconField, EM_GETMODIFY, 0, 0)) {
        SendMessageW(iconField, EM_SETMODIFY, FALSE, 0);
        GetWindowTextW(iconField, SubWorking.IconFile, ICONFILE_SIZE);
        ApplySubIconFile(dlg);
        return TRUE;
    }
    GetDlgItemTextW(dlg, IDC_SUBOPT_TITLE, SubWorking.Title, TITLE_SIZE);
    SubWorking.CacheX = SubSlot->CacheX;
    *SubSlot = SubWorking;
    RenderSlotImage(ParentDock, SubSlot);
    InvalidateSlot(ParentDock, SubSlot, 0);
    PopOutDock(SubDock, 0);
    ProfileBeginUpdate();
    WriteDockSettings(SubDock);
    WriteSlotSettings(ParentDock, SubSlot);
    ProfileEndUpdate();
    EndDialog(dlg, 1);
    return TRUE;
}

// Cancel: the sub-dock is shown back at its old length, then hidden.
static INT_PTR OnSubDockCancel(HWND dlg)
{
    SubDock->SlotCount = SavedSlotCount;
    PopOutDock(SubDock, 1);
    InvalidateRect(SubDock->DockWnd, nullptr, TRUE);
    PopOutDock(SubDock, 0);
    EndDialog(dlg, 0);
    return FALSE;
}

// Remove Sub-Dock: the sub-dock and every dock inside it go, with their
// sections; the slot is empty. No confirmation is asked.
static INT_PTR OnRemoveSubDock(HWND dlg)
{
    DestroyDock(SubSlot->SubDockWnd);
    SubDock = nullptr;
    ClearSlot(SubSlot);
    InvalidateSlot(ParentDock, SubSlot, 1);
    EndDialog(dlg, 1);
    return TRUE;
}

// The icon preview: the icon chooser on the working copy, when there are icons to choose.
static INT_PTR OnSubIconPreviewPressed(HWND dlg)
{
    if (SubShownIconCount <= 0 || SubWorking.IconCount <= 0) return TRUE;
    if (OpenIconChooser(dlg, &SubWorking)) {
        RenderSlotImage(ParentDock, &SubWorking);
        InvalidateSubPreview(dlg);
        SetDlgItemInt(dlg, IDC_SUBOPT_ICONNUMBER, (UINT)(SubWorking.IconPos + 1), TRUE);
    }
    return TRUE;
}

// Browse for the icon file: a chosen file is applied at once.
static INT_PTR OnSubBrowseIcon(HWND dlg)
{
    if (!BrowseIconFile(dlg, SubWorking.IconFile)) return TRUE;
    ApplySubIconFile(dlg);
    SetDlgItemTextW(dlg, IDC_SUBOPT_ICONFILE, SubWorking.IconFile);
    return TRUE;
}

// The icon arrows step the icon number between 1 and the icon count.
static INT_PTR OnSubIconArrows(HWND dlg, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case SB_LINERIGHT:
        if (SubShownIconCount > 0) {
            short next = (short)(SubWorking.IconPos + 1);
            SubWorking.IconPos = next < SubShownIconCount - 1 ? next : (short)(SubShownIconCount - 1);
        }
        break;
    case SB_LINELEFT:
        if (SubShownIconCount > 0 && SubWorking.IconPos > 0) --SubWorking.IconPos;
        break;
    }
    SetDlgItemInt(dlg, IDC_SUBOPT_ICONNUMBER, (UINT)(SubWorking.IconPos + 1), TRUE);
    RenderSlotImage(ParentDock, &SubWorking);
    InvalidateSubPreview(dlg);
    return TRUE;
}

// The count arrows change the sub-dock's length between 1 and MaxDockSize,
// and lay it out again beside its slot.
static INT_PTR OnSlotCountArrows(HWND dlg, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        if (SubDock->SlotCount < MaxDockSize) {
            ++SubDock->SlotCount;
            SetDlgItemInt(dlg, IDC_SUBOPT_SLOTCOUNT, (UINT)(int)SubDock->SlotCount, TRUE);
        }
        break;
    case SB_LINEDOWN:
        if (SubDock->SlotCount > 1) {
            --SubDock->SlotCount;
            SetDlgItemInt(dlg, IDC_SUBOPT_SLOTCOUNT, (UINT)(int)SubDock->SlotCount, TRUE);
        }
        break;
    }
    PopOutDock(SubDock, 1);
    return TRUE;
}

// The dialog's commands, by control ID; 0 for Cancel and the ones it does not take.
static INT_PTR OnSubDockCommand(HWND dlg, int id)
{
    switch (id) {
    case IDC_OK: return OnSubDockOK(dlg);
    case IDC_CANCEL: return OnSubDockCancel(dlg);
    case IDC_SUBOPT_REMOVE: return OnRemoveSubDock(dlg);
    case IDC_SUBOPT_PREVIEW: return OnSubIconPreviewPressed(dlg);
    case IDC_SUBOPT_BROWSEICON: return OnSubBrowseIcon(dlg);
    }
    return FALSE;
}

INT_PTR CALLBACK SUBDOCKOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    switch (msg) {
    case WM_INITDIALOG: return OnSubDockInit(dlg, lParam);
    case WM_DRAWITEM: return OnSubDockDrawItem(wParam, lParam);
    case WM_HSCROLL: return SubDock ? OnSubIconArrows(dlg, wParam) : FALSE;
    case WM_VSCROLL: return SubDock ? OnSlotCountArrows(dlg, wParam) : FALSE;
    case WM_COMMAND: return SubDock ? OnSubDockCommand(dlg, LOWORD(wParam)) : FALSE;
    case WM_DESTROY:
        SubSlot = nullptr;
        ParentDock = SubDock = nullptr;
        return FALSE;
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenSubDockOptionsDialog(HWND owner, SlotRecord* slot)
{
    return DialogBoxParamW(AppInstance, TARNWICK_DLG_SUBDOCK, owner, SUBDOCKOPTIONSDLGPROC, (LPARAM)slot);
}
