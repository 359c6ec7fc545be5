#include "dialogs/subdock_options_dialog.h"
#include "builtin/removal_notice.h"
#include "dock/slot_records.h"
#include "dock/removals.h"
#include "dialogs/dock_dialog.h"
#include "dialogs/slot_icon_editor.h"
#include "dialogs/dialog_state.h"
#include "config/profile.h"
#include "dock/slot_persistence.h"
#include "dock/dock_create.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include "resource.h"

// The dialog's record: the sub-dock slot, its dock, its sub-dock (none once
// removed), the working copy (drawn in the parent dock's spare cache cell),
// its icon part and the sub-dock's slot count at opening.
struct SubDockOptionsState {
    SlotRecord* Slot;
    DockRecord* ParentDock;
    DockRecord* SubDock;
    SlotRecord Working;
    SlotIconEditor Icon;
    short SavedSlotCount;
};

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
static void PlaceBesideSubDock(HWND dlg, const SubDockOptionsState* s)
{
    RECT sub, parent, box;
    GetWindowRect(s->SubDock->DockWnd, &sub);
    GetWindowRect(s->ParentDock->DockWnd, &parent);
    GetWindowRect(dlg, &box);
    int w = box.right - box.left, h = box.bottom - box.top;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(s->SubDock->DockWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    bool vertical = IsDockVertical(s->SubDock->DockWnd) != 0;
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
static INT_PTR OnSubDockInit(HWND dlg, SubDockOptionsState* s)
{
    s->ParentDock = s->Slot->OwnerDock;
    s->SubDock = FindDock(s->Slot->SubDockWnd);
    if (!s->SubDock || !s->ParentDock) {
        // Not a sub-dock slot with a live sub-dock: there is nothing to edit.
        EndDialog(dlg, 0);
        return TRUE;
    }
    s->SavedSlotCount = s->SubDock->SlotCount;
    StartSlotIconEdit(&s->Icon, &SubIconControls, s->ParentDock, s->Slot, &s->Working);
    s->Icon.ShownIconCount = s->Slot->IconCount;

    HWND iconField = GetDlgItem(dlg, IDC_SUBOPT_ICONFILE);
    SendMessageW(iconField, EM_LIMITTEXT, ICONFILE_SIZE, 0);
    SetWindowTextW(iconField, s->Working.IconFile);
    SetDlgItemInt(dlg, IDC_SUBOPT_SLOTCOUNT, (UINT)(int)s->SubDock->SlotCount, TRUE);
    ShowSlotIconCopy(dlg, &s->Icon);
    SendMessageW(iconField, EM_SETMODIFY, FALSE, 0);

    SetDlgItemTextW(dlg, IDC_SUBOPT_DOCKID, s->SubDock->DockID);
    SendDlgItemMessageW(dlg, IDC_SUBOPT_TITLE, EM_LIMITTEXT, TITLE_SIZE, 0);
    SetDlgItemTextW(dlg, IDC_SUBOPT_TITLE, s->Working.Title);
    PopOutDock(s->SubDock, 1);
    PlaceBesideSubDock(dlg, s);
    return TRUE;
}

// OK: a newly typed icon file is only shown; otherwise the working copy
// replaces the slot, the sub-dock goes back in and both are saved.
static INT_PTR OnSubDockOK(HWND dlg, SubDockOptionsState* s)
{
    if (TakeTypedSlotIconFile(dlg, &s->Icon)) return TRUE;
    GetDlgItemTextW(dlg, IDC_SUBOPT_TITLE, s->Working.Title, TITLE_SIZE);
    PutWorkingCopyInSlot(&s->Icon);
    PopOutDock(s->SubDock, 0);
    {
        ProfileUpdate update;
        WriteDockSettings(s->SubDock);
        WriteSlotSettings(s->ParentDock, s->Slot);
    }
    EndDialog(dlg, 1);
    return TRUE;
}

// Cancel: the sub-dock is shown back at its old length, then hidden.
static INT_PTR OnSubDockCancel(HWND dlg, SubDockOptionsState* s)
{
    s->SubDock->SlotCount = s->SavedSlotCount;
    PopOutDock(s->SubDock, 1);
    InvalidateRect(s->SubDock->DockWnd, nullptr, TRUE);
    PopOutDock(s->SubDock, 0);
    EndDialog(dlg, 0);
    return FALSE;
}

// Remove Sub-Dock: the sub-dock and every dock inside it go, with their
// sections; the slot is empty. No confirmation is asked: the removal is kept,
// and the notice beside the dock offers to take it back.
static INT_PTR OnRemoveSubDock(HWND dlg, SubDockOptionsState* s)
{
    DockRecord* dock = s->ParentDock;
    unsigned long serial = RemoveSlotKept(s->Slot);
    s->SubDock = nullptr;
    EndDialog(dlg, 1);
    TellRemoval(dock, serial);
    return TRUE;
}

// The count arrows change the sub-dock's length between 1 and MaxDockSize,
// and lay it out again beside its slot.
static INT_PTR OnSlotCountArrows(HWND dlg, SubDockOptionsState* s, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        // A slot more is a record more (told when its memory cannot be had).
        if (s->SubDock->SlotCount < MaxDockSize &&
            CommitSlotRecordsOrTell(s->SubDock, (short)(s->SubDock->SlotCount + 1), dlg)) {
            ++s->SubDock->SlotCount;
            SetDlgItemInt(dlg, IDC_SUBOPT_SLOTCOUNT, (UINT)(int)s->SubDock->SlotCount, TRUE);
        }
        break;
    case SB_LINEDOWN:
        if (s->SubDock->SlotCount > 1) {
            --s->SubDock->SlotCount;
            SetDlgItemInt(dlg, IDC_SUBOPT_SLOTCOUNT, (UINT)(int)s->SubDock->SlotCount, TRUE);
        }
        break;
    }
    PopOutDock(s->SubDock, 1);
    return TRUE;
}

// The dialog's commands, by control ID; 0 for Cancel and the ones it does not take.
static INT_PTR OnSubDockCommand(HWND dlg, SubDockOptionsState* s, int id)
{
    switch (id) {
    case IDC_OK: return OnSubDockOK(dlg, s);
    case IDC_CANCEL: return OnSubDockCancel(dlg, s);
    case IDC_SUBOPT_REMOVE: return OnRemoveSubDock(dlg, s);
    case IDC_SUBOPT_PREVIEW: ChooseSlotIcon(dlg, &s->Icon); return TRUE;
    case IDC_SUBOPT_BROWSEICON: BrowseSlotIconFile(dlg, &s->Icon); return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK SUBDOCKOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    SubDockOptionsState* s = DialogState<SubDockOptionsState>(dlg, msg, lParam);
    if (!s) return FALSE;
    switch (msg) {
    case WM_INITDIALOG: return OnSubDockInit(dlg, s);
    case WM_DRAWITEM: return DrawSlotIconPreview(&s->Icon, wParam, lParam);
    case WM_HSCROLL:
        if (!s->SubDock) return FALSE;
        StepSlotIcon(dlg, &s->Icon, wParam);
        return TRUE;
    case WM_VSCROLL: return s->SubDock ? OnSlotCountArrows(dlg, s, wParam) : FALSE;
    case WM_COMMAND: return s->SubDock ? OnSubDockCommand(dlg, s, LOWORD(wParam)) : FALSE;
    case WM_DESTROY:
        EndSlotIconEdit(&s->Icon);
        return FALSE;
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenSubDockOptionsDialog(HWND owner, SlotRecord* slot)
{
    SubDockOptionsState state = {};
    state.Slot = slot;
    return RunDockDialog(TARNWICK_DLG_SUBDOCK, owner, SUBDOCKOPTIONSDLGPROC, (LPARAM)&state);
}
