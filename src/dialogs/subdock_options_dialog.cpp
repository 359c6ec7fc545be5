#include "dialogs/subdock_options_dialog.h"
#include "dialogs/slot_icon_editor.h"
#include "config/profile.h"
#include "dock/slot_persistence.h"
#include "dock/dock_create.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "model/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include "resource.h"

// While the dialog is open: the sub-dock slot, its dock, its sub-dock, the
// working copy (drawn in the parent dock's spare cache cell), its icon part
// and the sub-dock's slot count at opening.
static SlotRecord* SubSlot;
static DockRecord* ParentDock;
static DockRecord* SubDock;
static SlotRecord SubWorking;
static SlotIconEditor SubIcon;
static short SavedSlotCount;

static const SlotIconControls SubIconControls = {IDC_SUBOPT_ICONFILE, IDC_SUBOPT_ICONNUMBER, IDC_SUBOPT_ICONCOUNT,
                                                 IDC_SUBOPT_PREVIEW};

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
    SavedSlotCount = SubDock->SlotCount;
    StartSlotIconEdit(&SubIcon, &SubIconControls, ParentDock, SubSlot, &SubWorking);
    SubIcon.ShownIconCount = SubSlot->IconCount;

    HWND iconField = GetDlgItem(dlg, IDC_SUBOPT_ICONFILE);
    SendMessageW(iconField, EM_LIMITTEXT, ICONFILE_SIZE, 0);
    SetWindowTextW(iconField, SubWorking.IconFile);
    SetDlgItemInt(dlg, IDC_SUBOPT_SLOTCOUNT, (UINT)(int)SubDock->SlotCount, TRUE);
    ShowSlotIconCopy(dlg, &SubIcon);
    SendMessageW(iconField, EM_SETMODIFY, FALSE, 0);

    SetDlgItemTextW(dlg, IDC_SUBOPT_DOCKID, SubDock->DockID);
    SendDlgItemMessageW(dlg, IDC_SUBOPT_TITLE, EM_LIMITTEXT, TITLE_SIZE, 0);
    SetDlgItemTextW(dlg, IDC_SUBOPT_TITLE, SubWorking.Title);
    PopOutDock(SubDock, 1);
    PlaceBesideSubDock(dlg);
    return TRUE;
}

// OK: a newly typed icon file is only shown; otherwise the working copy
// replaces the slot, the sub-dock goes back in and both are saved.
static INT_PTR OnSubDockOK(HWND dlg)
{
    if (TakeTypedSlotIconFile(dlg, &SubIcon)) return TRUE;
    GetDlgItemTextW(dlg, IDC_SUBOPT_TITLE, SubWorking.Title, TITLE_SIZE);
    PutWorkingCopyInSlot(&SubIcon);
    PopOutDock(SubDock, 0);
    {
        ProfileUpdate update;
        WriteDockSettings(SubDock);
        WriteSlotSettings(ParentDock, SubSlot);
    }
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
    case IDC_SUBOPT_PREVIEW: ChooseSlotIcon(dlg, &SubIcon); return TRUE;
    case IDC_SUBOPT_BROWSEICON: BrowseSlotIconFile(dlg, &SubIcon); return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK SUBDOCKOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    switch (msg) {
    case WM_INITDIALOG: return OnSubDockInit(dlg, lParam);
    case WM_DRAWITEM: return DrawSlotIconPreview(&SubIcon, wParam, lParam);
    case WM_HSCROLL:
        if (!SubDock) return FALSE;
        StepSlotIcon(dlg, &SubIcon, wParam);
        return TRUE;
    case WM_VSCROLL: return SubDock ? OnSlotCountArrows(dlg, wParam) : FALSE;
    case WM_COMMAND: return SubDock ? OnSubDockCommand(dlg, LOWORD(wParam)) : FALSE;
    case WM_DESTROY:
        EndSlotIconEdit(&SubIcon);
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
