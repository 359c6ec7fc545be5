#include "dialogs/main_options_dialog.h"
#include "model/messages.h"
#include "builtin/titles.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dock/slot_persistence.h"
#include "dialogs/about_dialog.h"
#include "dock/geometry.h"
#include "dock/image_cache.h"
#include "dock/on_top.h"
#include "dock/running.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"

// While the dialog is open: the root dock, and what Cancel puts back.
static DockRecord* MainDock;
static short OpenedOrientation;
static short OpenedSlotCount;
static short OpenedSlotScale;

// The slot bitmaps are 38 pixels: that scale is 100 %.
enum { FULL_SCALE = 38 };

// Scroll codes of the arrow pairs.
enum { ARROW_UP_OR_LEFT = 0, ARROW_DOWN_OR_RIGHT = 1 };

// The orientation code of the root dock as it runs now: 409 or 410.
static short CurrentOrientation()
{
    return (short)(ORIENT_HORIZONTAL + IsDockVertical(MainDock->DockWnd));
}

// Shows the scale as a percentage of the slot bitmaps' size, truncated.
static void ShowScale(HWND dlg)
{
    SetDlgItemInt(dlg, IDC_MAIN_SCALE, (UINT)(SlotScale * 100 / FULL_SCALE), TRUE);
}

// Shows the root dock's slot count.
static void ShowSlotCount(HWND dlg)
{
    SetDlgItemInt(dlg, IDC_MAIN_COUNT, (UINT)(int)MainDock->SlotCount, TRUE);
}

// Takes what Cancel puts back and shows the settings and the dock.
static INT_PTR OnMainInit(HWND dlg, LPARAM lParam)
{
    MainDock = (DockRecord*)lParam;
    if (!MainDock || !MainDock->DockWnd) {
        EndDialog(dlg, 0);
        return TRUE;
    }
    OpenedOrientation = CurrentOrientation();
    OpenedSlotCount = MainDock->SlotCount;
    OpenedSlotScale = SlotScale;
    // The switches with a check box of their own, as their rows say.
    for (size_t i = 0; i < GLOBAL_1_SETTING_COUNT; ++i) {
        const Setting& row = GLOBAL_1_SETTINGS[i];
        if (row.Control) CheckDlgButton(dlg, row.Control, *(short*)row.Variable ? BST_CHECKED : BST_UNCHECKED);
    }
    CheckRadioButton(dlg, IDC_MAIN_HORIZONTAL, IDC_MAIN_VERTICAL, OpenedOrientation);
    ShowSlotCount(dlg);
    ShowScale(dlg);
    SetDlgItemTextW(dlg, IDC_MAIN_DOCKID, MainDock->DockID);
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
static void OnMainOK(HWND dlg)
{
    for (size_t i = 0; i < GLOBAL_1_SETTING_COUNT; ++i) {
        const Setting& row = GLOBAL_1_SETTINGS[i];
        if (row.Control) *(short*)row.Variable = IsDlgButtonChecked(dlg, row.Control) == BST_CHECKED ? 1 : 0;
    }
    if (TitlesActive)
        ResumeTitles();
    else
        SuspendTitles();
    ApplyAlwaysOnTop(MainDock);
    ApplyRunningSwitches();
    {
        ProfileUpdate update;
        WriteGlobalSettings();
        WriteDockSettings(MainDock);
    }
    EndDialog(dlg, 1);
}

// Cancel: the dock gets back the count, scale and orientation it was opened with.
static void OnMainCancel(HWND dlg)
{
    MainDock->SlotCount = OpenedSlotCount;
    SlotScale = OpenedSlotScale;
    DeriveSlotSize(SlotDensity);
    RefreshDockPicturesForSize();
    PlaceRootDock(MainDock, OpenedOrientation);
    InvalidateRect(MainDock->DockWnd, nullptr, TRUE);
    EndDialog(dlg, 0);
}

// The radio buttons turn the dock at once; the buttons act; the notification code is not looked at.
static INT_PTR OnMainCommand(HWND dlg, WPARAM wParam)
{
    if (!MainDock) return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_MAIN_HORIZONTAL:
    case IDC_MAIN_VERTICAL: PlaceRootDock(MainDock, (short)LOWORD(wParam)); break;
    // The About box may end the program, and this dialog with it: nothing of
    // the dialog is touched after it.
    case IDC_MAIN_ABOUT: OpenAboutDialog(dlg); break;
    case IDC_OK: OnMainOK(dlg); break;
    case IDC_CANCEL: OnMainCancel(dlg); break;
    }
    return FALSE;
}

// The scale arrows: one pixel a step within 8 to 76; the dock is re-placed
// and repainted on every code, at a bound too.
static INT_PTR OnMainScaleArrows(HWND dlg, WPARAM wParam)
{
    if (!MainDock) return TRUE;
    short before = SlotScale;
    if (LOWORD(wParam) == ARROW_DOWN_OR_RIGHT && SlotScale < MAX_SLOT_SCALE) ++SlotScale;
    if (LOWORD(wParam) == ARROW_UP_OR_LEFT && SlotScale > MIN_SLOT_SCALE) --SlotScale;
    // A scale set outside the bounds before the dialog opened comes back inside at the first arrow.
    if (SlotScale > MAX_SLOT_SCALE) SlotScale = MAX_SLOT_SCALE;
    if (SlotScale < MIN_SLOT_SCALE) SlotScale = MIN_SLOT_SCALE;
    if (SlotScale != before) ShowScale(dlg);
    DeriveSlotSize(SlotDensity);
    RefreshDockPicturesForSize();
    PlaceRootDock(MainDock, CurrentOrientation());
    InvalidateRect(MainDock->DockWnd, nullptr, TRUE);
    return TRUE;
}

// The count arrows: one slot a step within 1 and MaxDockSize, the number of
// slot records the dock has; the dock is re-placed on every code.
static INT_PTR OnMainCountArrows(HWND dlg, WPARAM wParam)
{
    if (!MainDock) return TRUE;
    short& count = MainDock->SlotCount;
    short before = count;
    if (LOWORD(wParam) == ARROW_UP_OR_LEFT && count < MaxDockSize) ++count;
    if (LOWORD(wParam) == ARROW_DOWN_OR_RIGHT && count > 1) --count;
    // Never more slots than records.
    if (count > MaxDockSize) count = MaxDockSize;
    if (count != before) ShowSlotCount(dlg);
    PlaceRootDock(MainDock, CurrentOrientation());
    return TRUE;
}

INT_PTR CALLBACK MAINOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    switch (msg) {
    case WM_INITDIALOG: return OnMainInit(dlg, lParam);
    case WM_COMMAND: return OnMainCommand(dlg, wParam);
    case WM_HSCROLL: return OnMainScaleArrows(dlg, wParam);
    case WM_VSCROLL: return OnMainCountArrows(dlg, wParam);
    case WM_DESTROY: MainDock = nullptr; break;
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenMainOptionsDialog(HWND owner, DockRecord* dock)
{
    INT_PTR result = DialogBoxParamW(AppInstance, TARNWICK_DLG_MAINOPTIONS, owner, MAINOPTIONSDLGPROC, (LPARAM)dock);
    // Once more when the dialog has gone: Wine does not make a window topmost
    // while it owns a shown window, and the dialog belongs to the root dock.
    if (result == 1 && dock && IsWindow(dock->DockWnd)) ApplyAlwaysOnTop(dock);
    return result;
}

INT_PTR OpenMainOptionsFromTitleSlot(HWND wnd, DockRecord* dock)
{
    PopDownDock(wnd);
    SuspendTitles();
    INT_PTR result = OpenMainOptionsDialog(wnd, dock);
    ResumeTitles();
    return result;
}
