#include "dialogs/subdock_options_dialog.h"
#include "dialogs/slot_icon_file.h"
#include "config/profile.h"
#include "dock/slot_persistence.h"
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

// The area two rectangles share, in square pixels.
static long long Overlap(const RECT& a, const RECT& b)
{
    RECT both;
    if (!IntersectRect(&both, &a, &b)) return 0;
    return (long long)(both.right - both.left) * (both.bottom - both.top);
}

// Moves the dialog beside the shown sub-dock, whose length it changes live:
// across the sub-dock's length, so that however long it grows it never runs
// under the dialog, on whichever side leaves both the sub-dock and its parent
// dock uncovered, and kept on the sub-dock's monitor.
static void PlaceBesideSubDock(HWND dlg)
{
    RECT sub, parent, box;
    GetWindowRect(SubDock->DockWnd, &sub);
    GetWindowRect(ParentDock->DockWnd, &parent);
    GetWindowRect(dlg, &box);
    int w = box.right - box.left, h = box.bottom - box.top;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(SubDock->DockWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    bool vertical = IsDockVertical(SubDock->DockWnd) != 0;
    // Where the sub-dock may reach as it grows: to the monitor's edges along its length.
    RECT reach = sub;
    if (vertical) {
        reach.top = work.top;
        reach.bottom = work.bottom;
    } else {
        reach.left = work.left;
        reach.right = work.right;
    }
    const int gap = 4;
    // Across the length, on either side; along it, level with the sub-dock
    // or just clear of the parent dock.
    LONG sides[2], levels[3];
    if (vertical) {
        sides[0] = sub.right + gap;
        sides[1] = sub.left - gap - w;
        levels[0] = sub.top;
        levels[1] = parent.bottom + gap;
        levels[2] = parent.top - gap - h;
    } else {
        sides[0] = sub.bottom + gap;
        sides[1] = sub.top - gap - h;
        levels[0] = sub.left;
        levels[1] = parent.right + gap;
        levels[2] = parent.left - gap - w;
    }
    // Then, where neither side has room, beyond either end of the sub-dock.
    POINT places[8];
    int n = 0;
    for (LONG side : sides)
        for (LONG level : levels) places[n++] = vertical ? POINT{side, level} : POINT{level, side};
    places[n++] = vertical ? POINT{sub.left, sub.bottom + gap} : POINT{sub.right + gap, sub.top};
    places[n++] = vertical ? POINT{sub.left, sub.top - gap - h} : POINT{sub.left - gap - w, sub.top};
    POINT best = {box.left, box.top};
    long long bestCost = -1;
    for (int i = 0; i < n; ++i) {
        POINT p = places[i];
        // Kept on the monitor, the top-left corner last so that the caption stays reachable.
        if (p.x + w > work.right) p.x = work.right - w;
        if (p.y + h > work.bottom) p.y = work.bottom - h;
        if (p.x < work.left) p.x = work.left;
        if (p.y < work.top) p.y = work.top;
        RECT at = {p.x, p.y, p.x + w, p.y + h};
        // Covering the sub-dock as it is weighs most, then where it may grow, then its parent.
        long long cost = Overlap(at, sub) * 1000000 + Overlap(at, reach) * 1000 + Overlap(at, parent);
        if (bestCost < 0 || cost < bestCost) {
            best = p;
            bestCost = cost;
        }
    }
    SetWindowPos(dlg, nullptr, best.x, best.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    // Rendering the copy first makes the pictures and icon counts of a dock
    // that had none yet.
    RenderSlotImage(ParentDock, &SubWorking);
    SubShownIconCount = SubSlot->IconCount;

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
    PlaceBesideSubDock(dlg);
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
