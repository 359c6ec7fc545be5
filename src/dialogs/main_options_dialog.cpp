#include "dialogs/main_options_dialog.h"
#include "dialogs/dock_dialog.h"
#include "boxes/messages.h"
#include "builtin/titles.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/slot_records.h"
#include "dock/reserve_edge.h"
#include "dock/slot_persistence.h"
#include "dialogs/about_dialog.h"
#include "dialogs/dialog_state.h"
#include "dialogs/removals_dialog.h"
#include "dock/geometry.h"
#include "dock/image_cache.h"
#include "dock/on_top.h"
#include "launch/running.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"

// The dialog's record: the root dock, and what Cancel puts back.
struct MainOptionsState {
    DockRecord* Dock;
    short OpenedOrientation;
    short OpenedSlotCount;
    short OpenedSlotScale;
};

// The slot bitmaps are 38 pixels: that scale is 100 %.
enum { FULL_SCALE = 38 };

// Scroll codes of the arrow pairs.
enum { ARROW_UP_OR_LEFT = 0, ARROW_DOWN_OR_RIGHT = 1 };

// The orientation code of the root dock as it runs now: 409 or 410.
static short CurrentOrientation(const MainOptionsState* s)
{
    return (short)(ORIENT_HORIZONTAL + IsDockVertical(s->Dock->DockWnd));
}

// Shows the scale as a percentage of the slot bitmaps' size, truncated.
static void ShowScale(HWND dlg)
{
    SetDlgItemInt(dlg, IDC_MAIN_SCALE, (UINT)(SlotScale * 100 / FULL_SCALE), TRUE);
}

// Shows the root dock's slot count.
static void ShowSlotCount(HWND dlg, const MainOptionsState* s)
{
    SetDlgItemInt(dlg, IDC_MAIN_COUNT, (UINT)(int)s->Dock->SlotCount, TRUE);
}

// Takes what Cancel puts back and shows the settings and the dock.
static INT_PTR OnMainInit(HWND dlg, MainOptionsState* s)
{
    if (!s->Dock || !s->Dock->DockWnd) {
        EndDialog(dlg, 0);
        return TRUE;
    }
    s->OpenedOrientation = CurrentOrientation(s);
    s->OpenedSlotCount = s->Dock->SlotCount;
    s->OpenedSlotScale = SlotScale;
    // The switches with a check box of their own, as their rows say.
    for (size_t i = 0; i < GLOBAL_1_SETTING_COUNT; ++i) {
        const Setting& row = GLOBAL_1_SETTINGS[i];
        if (row.Control) CheckDlgButton(dlg, row.Control, *(short*)row.Variable ? BST_CHECKED : BST_UNCHECKED);
    }
    CheckRadioButton(dlg, IDC_MAIN_HORIZONTAL, IDC_MAIN_VERTICAL, s->OpenedOrientation);
    ShowSlotCount(dlg, s);
    ShowScale(dlg);
    SetDlgItemTextW(dlg, IDC_MAIN_DOCKID, s->Dock->DockID);
    return TRUE;
}

// The running-program switches take effect at once: processes are kept only
// while either is on, and every dock shows or drops its marks.
static void ApplyRunningSwitches()
{
    if (IsWatchingPrograms())
        FindRunningPrograms();
    else
        ForgetRunningPrograms();
    for (short i = 0; i < DockRegistryCount; ++i) InvalidateRect(DockRegistry[i].DockWnd, nullptr, FALSE);
}

// OK: stores the switches, sets the dock's place in the Z order and writes the
// global settings and the slot count, saved together as one change.
static void OnMainOK(HWND dlg, MainOptionsState* s)
{
    for (size_t i = 0; i < GLOBAL_1_SETTING_COUNT; ++i) {
        const Setting& row = GLOBAL_1_SETTINGS[i];
        if (row.Control) *(short*)row.Variable = IsDlgButtonChecked(dlg, row.Control) == BST_CHECKED ? 1 : 0;
    }
    if (TitlesActive)
        ResumeTitles();
    else
        SuspendTitles();
    ApplyAlwaysOnTop(s->Dock);
    ApplyRunningSwitches();
    // Auto Hide and Reserve the Edge as the switches now say.
    UpdateReservedEdge();
    {
        ProfileUpdate update;
        WriteGlobalSettings();
        WriteDockSettings(s->Dock);
    }
    EndDialog(dlg, 1);
}

// Cancel: the dock gets back the count, scale and orientation it was opened with.
static void OnMainCancel(HWND dlg, MainOptionsState* s)
{
    s->Dock->SlotCount = s->OpenedSlotCount;
    SlotScale = s->OpenedSlotScale;
    DeriveSlotSize(SlotDensity);
    RefreshDockPicturesForSize();
    PlaceRootDock(s->Dock, s->OpenedOrientation);
    InvalidateRect(s->Dock->DockWnd, nullptr, TRUE);
    EndDialog(dlg, 0);
}

// The radio buttons turn the dock at once; the buttons act; the notification code is not looked at.
static INT_PTR OnMainCommand(HWND dlg, MainOptionsState* s, WPARAM wParam)
{
    if (!s->Dock) return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_MAIN_HORIZONTAL:
    case IDC_MAIN_VERTICAL: PlaceRootDock(s->Dock, (short)LOWORD(wParam)); break;
    // The About box may end the program, and this dialog with it: nothing of
    // the dialog is touched after it.
    case IDC_MAIN_ABOUT: OpenAboutDialog(dlg); break;
    // The removals kept, any one of which goes back at once, as Ctrl+Z's do.
    case IDC_MAIN_REMOVALS: OpenRemovalsDialog(dlg); break;
    case IDC_OK: OnMainOK(dlg, s); break;
    case IDC_CANCEL: OnMainCancel(dlg, s); break;
    }
    return FALSE;
}

// The scale arrows: one pixel a step within 8 to 76; the dock is re-placed
// and repainted on every code, at a bound too.
static INT_PTR OnMainScaleArrows(HWND dlg, MainOptionsState* s, WPARAM wParam)
{
    if (!s->Dock) return TRUE;
    short before = SlotScale;
    if (LOWORD(wParam) == ARROW_DOWN_OR_RIGHT && SlotScale < MAX_SLOT_SCALE) ++SlotScale;
    if (LOWORD(wParam) == ARROW_UP_OR_LEFT && SlotScale > MIN_SLOT_SCALE) --SlotScale;
    // A scale set outside the bounds before the dialog opened comes back inside at the first arrow.
    if (SlotScale > MAX_SLOT_SCALE) SlotScale = MAX_SLOT_SCALE;
    if (SlotScale < MIN_SLOT_SCALE) SlotScale = MIN_SLOT_SCALE;
    if (SlotScale != before) ShowScale(dlg);
    DeriveSlotSize(SlotDensity);
    RefreshDockPicturesForSize();
    PlaceRootDock(s->Dock, CurrentOrientation(s));
    InvalidateRect(s->Dock->DockWnd, nullptr, TRUE);
    return TRUE;
}

// The count arrows: one slot a step within 1 and MaxDockSize, the number of
// slot records the dock has; the dock is re-placed on every code.
static INT_PTR OnMainCountArrows(HWND dlg, MainOptionsState* s, WPARAM wParam)
{
    if (!s->Dock) return TRUE;
    short& count = s->Dock->SlotCount;
    short before = count;
    // A slot more is a record more (told when its memory cannot be had).
    if (LOWORD(wParam) == ARROW_UP_OR_LEFT && count < MaxDockSize &&
        CommitSlotRecordsOrTell(s->Dock, (short)(count + 1), dlg))
        ++count;
    if (LOWORD(wParam) == ARROW_DOWN_OR_RIGHT && count > 1) --count;
    // Never more slots than records.
    if (count > MaxDockSize) count = MaxDockSize;
    if (count != before) ShowSlotCount(dlg, s);
    PlaceRootDock(s->Dock, CurrentOrientation(s));
    return TRUE;
}

INT_PTR CALLBACK MAINOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    MainOptionsState* s = DialogState<MainOptionsState>(dlg, msg, lParam);
    if (!s) return FALSE;
    switch (msg) {
    case WM_INITDIALOG: return OnMainInit(dlg, s);
    case WM_COMMAND: return OnMainCommand(dlg, s, wParam);
    case WM_HSCROLL: return OnMainScaleArrows(dlg, s, wParam);
    case WM_VSCROLL: return OnMainCountArrows(dlg, s, wParam);
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenMainOptionsDialog(HWND owner, DockRecord* dock)
{
    MainOptionsState state = {};
    state.Dock = dock;
    INT_PTR result = RunDockDialog(TARNWICK_DLG_MAINOPTIONS, owner, MAINOPTIONSDLGPROC, (LPARAM)&state);
    // Once more when the dialog has gone: Wine does not make a window topmost
    // while it owns a shown window, and the dialog belongs to the root dock.
    if (result == 1 && dock && IsWindow(dock->DockWnd)) ApplyAlwaysOnTop(dock);
    return result;
}

INT_PTR OpenMainOptionsFromTitleSlot(HWND wnd, DockRecord* dock)
{
    PopDownDock(wnd);
    TitleSuspension suspended;
    return OpenMainOptionsDialog(wnd, dock);
}
