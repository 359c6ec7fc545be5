#include "dialogs/app_options_dialog.h"
#include "builtin/removal_notice.h"
#include "dock/removals.h"
#include "dialogs/dock_dialog.h"
#include "dialogs/radio_group.h"
#include "dialogs/slot_icon_editor.h"
#include "config/profile.h"
#include "dock/slot_persistence.h"
#include "dialogs/browse.h"
#include "dialogs/dialog_state.h"
#include "dialogs/grabber.h"
#include "dock/dock_create.h"
#include "dock/geometry.h"
#include "dock/paint.h"
#include "launch/running.h"
#include "dock/subdock.h"
#include "dock/swap.h"
#include "launch/dropped_files.h"
#include "boxes/messages.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include "resource.h"
#include <shellapi.h>
#include <wchar.h>

// The dialog's record: the slot edited and its dock, the working copy (drawn
// in the dock's spare cache cell), its icon part and whether the slot had no
// program when the dialog opened.
struct AppOptionsState {
    SlotRecord* Slot;
    DockRecord* Dock;
    SlotRecord Working;
    SlotIconEditor Icon;
    short EmptyAtOpening;
    GrabberRecord Grab;
};

static const SlotIconControls AppIconControls = {IDC_APPOPT_ICONFILE, IDC_APPOPT_ICONNUMBER, IDC_APPOPT_ICONCOUNT,
                                                 IDC_APPOPT_PREVIEW};

// The start states' radio buttons.
static const RadioChoice START_STATE_CHOICES[] = {
    {IDC_APPOPT_MINIMISED, START_MINIMISED},
    {IDC_APPOPT_MAXIMISED, START_MAXIMISED},
    {IDC_APPOPT_STORED, START_STORED},
    {IDC_APPOPT_NORMAL, START_NORMAL},
};
static const size_t START_STATE_CHOICE_COUNT = sizeof START_STATE_CHOICES / sizeof START_STATE_CHOICES[0];

// Shows the working copy's program, command line, directory and icon file.
static void ShowProgramFields(HWND dlg, const AppOptionsState* s)
{
    SetDlgItemTextW(dlg, IDC_APPOPT_APPNAME, s->Working.AppName);
    SetDlgItemTextW(dlg, IDC_APPOPT_CMDLINE, s->Working.CmdLine);
    SetDlgItemTextW(dlg, IDC_APPOPT_RUNTIMEDIR, s->Working.RunTimeDir);
    SetDlgItemTextW(dlg, IDC_APPOPT_ICONFILE, s->Working.IconFile);
}

// Takes the working copy and shows it.
static INT_PTR OnAppOptionsInit(HWND dlg, AppOptionsState* s)
{
    s->Dock = s->Slot->OwnerDock;
    SendDlgItemMessageW(dlg, IDC_APPOPT_APPNAME, EM_LIMITTEXT, APPNAME_SIZE, 0);
    SendDlgItemMessageW(dlg, IDC_APPOPT_RUNTIMEDIR, EM_LIMITTEXT, RUNTIMEDIR_SIZE, 0);
    SendDlgItemMessageW(dlg, IDC_APPOPT_ICONFILE, EM_LIMITTEXT, ICONFILE_SIZE, 0);
    SendDlgItemMessageW(dlg, IDC_APPOPT_TITLE, EM_LIMITTEXT, TITLE_SIZE, 0);
    SendDlgItemMessageW(dlg, IDC_APPOPT_CMDLINE, EM_LIMITTEXT, CMDLINE_SIZE, 0);

    StartSlotIconEdit(&s->Icon, &AppIconControls, s->Dock, s->Slot, &s->Working);

    CheckDlgButton(dlg, IDC_APPOPT_HIDEDIALOG, HideDlgOnGrab ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(dlg, IDC_APPOPT_SEPARATE), FALSE);
    // A start state of no button shows as Normal.
    CheckDlgButton(dlg, ChoiceButton(START_STATE_CHOICES, START_STATE_CHOICE_COUNT, s->Working.StartState, IDC_APPOPT_NORMAL),
                   BST_CHECKED);
    CheckDlgButton(dlg, IDC_APPOPT_ONTOP, s->Working.StartOnTop ? BST_CHECKED : BST_UNCHECKED);

    s->Icon.ShownIconCount = s->Slot->SlotType == SLOT_APP ? s->Working.IconCount : 0;
    ShowSlotIconCopy(dlg, &s->Icon);
    ShowProgramFields(dlg, s);
    wchar_t id[DOCKID_SIZE + 16];
    FormSubDockID(id, DOCKID_SIZE + 16, s->Dock->DockID, s->Slot->SlotNumber);
    SetDlgItemTextW(dlg, IDC_APPOPT_SLOTID, id);
    SetDlgItemTextW(dlg, IDC_APPOPT_TITLE, s->Working.Title);

    ResetGrabber(&s->Grab);
    s->EmptyAtOpening = s->Working.AppName[0] ? 0 : 1;
    return TRUE;
}

// OK: a newly typed icon file is only shown; otherwise the program is looked
// up and the working copy, read from the fields, replaces the slot and is saved.
static INT_PTR OnAppOptionsOK(HWND dlg, AppOptionsState* s)
{
    if (TakeTypedSlotIconFile(dlg, &s->Icon)) return TRUE;
    wchar_t typed[APPNAME_SIZE];
    GetDlgItemTextW(dlg, IDC_APPOPT_APPNAME, typed, APPNAME_SIZE);
    // FindExecutable writes up to MAX_PATH characters, more than AppName holds.
    wchar_t found[MAX_PATH] = L"";
    UINT_PTR result = (UINT_PTR)FindExecutableW(typed, s->Working.RunTimeDir, found);
    // An empty name is not found either, though the shell may answer it with
    // success and an empty path.
    if (result < 32 || !found[0]) {
        ShowError(dlg, L"Error, File or Path Not Found");
        return TRUE;
    }
    if (wcslen(found) >= APPNAME_SIZE) {
        ShowError(dlg, L"%ls\nis too long a file name for a slot (at most %d characters).", found,
                  (int)APPNAME_SIZE - 1);
        return TRUE;
    }
    TextCopy(s->Working.AppName, found);
    SetDlgItemTextW(dlg, IDC_APPOPT_APPNAME, s->Working.AppName);
    GetDlgItemTextW(dlg, IDC_APPOPT_CMDLINE, s->Working.CmdLine, CMDLINE_SIZE);
    GetDlgItemTextW(dlg, IDC_APPOPT_RUNTIMEDIR, s->Working.RunTimeDir, RUNTIMEDIR_SIZE);
    GetDlgItemTextW(dlg, IDC_APPOPT_ICONFILE, s->Working.IconFile, ICONFILE_SIZE);
    GetDlgItemTextW(dlg, IDC_APPOPT_TITLE, s->Working.Title, TITLE_SIZE);
    // A program typed in by hand gets what a dropped one gets when the fields
    // are left empty: its own directory to run in and its own icons.
    if (!s->Working.RunTimeDir[0]) {
        TextCopy(s->Working.RunTimeDir, s->Working.AppName);
        CutToDirectory(s->Working.RunTimeDir);
    }
    if (!s->Working.IconFile[0]) {
        TextCopy(s->Working.IconFile, s->Working.AppName);
        s->Working.IconPos = 0;
    }
    if (s->EmptyAtOpening) {
        ResetSlotWindowPlace(&s->Working);
    }
    s->Working.SlotType = SLOT_APP;
    s->Working.StartState = CheckedChoice(dlg, START_STATE_CHOICES, START_STATE_CHOICE_COUNT, START_NORMAL);
    s->Working.StartOnTop = IsDlgButtonChecked(dlg, IDC_APPOPT_ONTOP) == BST_CHECKED ? 1 : 0;
    s->Working.StartSeparate = s->Slot->StartSeparate;
    PutWorkingCopyInSlot(&s->Icon);
    WriteSlotSettings(s->Dock, s->Slot);
    FindRunningPrograms();
    EndDialog(dlg, 1);
    return TRUE;
}

// Remove Slot: the slot's sections go, the slot is emptied and repainted;
// the removal is kept, and the notice beside the dock offers to take it back.
static INT_PTR OnRemoveSlot(HWND dlg, AppOptionsState* s)
{
    DockRecord* dock = s->Dock;
    unsigned long serial = RemoveSlotKept(s->Slot);
    EndDialog(dlg, 1);
    TellRemoval(dock, serial);
    return TRUE;
}

// Browse for the program: a chosen file fills the working copy as a dropped
// file would; the title and the start options keep what they show.
static INT_PTR OnBrowseApp(HWND dlg, AppOptionsState* s)
{
    if (!BrowseAppFile(dlg, s->Working.AppName)) return TRUE;
    FillSlotFromFile(s->Dock, &s->Working, s->Working.AppName);
    s->Icon.ShownIconCount = s->Working.IconCount;
    ShowProgramFields(dlg, s);
    ShowSlotIconCopy(dlg, &s->Icon);
    return TRUE;
}

// Make Sub-Dock (subdock.h): the working copy becomes the sub-dock slot and
// the dialog ends; it stays open when no sub-dock could be made.
static INT_PTR OnMakeSubDock(HWND dlg, AppOptionsState* s)
{
    if (MakeSubDock(dlg, s->Dock, s->Slot, &s->Working)) EndDialog(dlg, 1);
    return TRUE;
}

// The dialog's commands, by control ID; 0 for the ones it does not take.
static INT_PTR OnAppOptionsCommand(HWND dlg, AppOptionsState* s, int id)
{
    switch (id) {
    case IDC_OK: return OnAppOptionsOK(dlg, s);
    case IDC_CANCEL: EndDialog(dlg, 0); return TRUE;
    case IDC_APPOPT_REMOVE: return OnRemoveSlot(dlg, s);
    case IDC_APPOPT_SEPARATE:
        // Disabled; this only guards against a click that reaches it.
        CheckDlgButton(dlg, IDC_APPOPT_SEPARATE, BST_UNCHECKED);
        return TRUE;
    case IDC_APPOPT_PREVIEW: ChooseSlotIcon(dlg, &s->Icon); return TRUE;
    case IDC_APPOPT_BROWSEAPP: return OnBrowseApp(dlg, s);
    case IDC_APPOPT_BROWSEICON: BrowseSlotIconFile(dlg, &s->Icon); return TRUE;
    case IDC_APPOPT_MAKESUBDOCK: return OnMakeSubDock(dlg, s);
    case IDC_APPOPT_PREVIEWER: OnPreviewCommand(dlg, &s->Working); return TRUE;
    case IDC_APPOPT_HIDEDIALOG: OnHideDialogCommand(dlg); return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK APPOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    AppOptionsState* s = DialogState<AppOptionsState>(dlg, msg, lParam);
    if (!s) return FALSE;
    switch (msg) {
    case WM_INITDIALOG: return OnAppOptionsInit(dlg, s);
    case WM_DRAWITEM: return DrawSlotIconPreview(&s->Icon, wParam, lParam);
    case WM_HSCROLL: StepSlotIcon(dlg, &s->Icon, wParam); return TRUE;
    case WM_COMMAND: return OnAppOptionsCommand(dlg, s, LOWORD(wParam));
    case WM_PAINT: return OnGrabberPaint(dlg, &s->Grab);
    case WM_MOVE: return OnGrabberMove(dlg);
    case WM_LBUTTONDOWN: return OnGrabberPress(dlg, &s->Grab, lParam);
    case WM_MOUSEMOVE: return OnGrabberMouseMove(dlg, &s->Grab, lParam);
    case WM_LBUTTONUP: return OnGrabberRelease(dlg, &s->Grab, &s->Working);
    case WM_CAPTURECHANGED: OnGrabberCaptureLost(dlg, &s->Grab, (HWND)lParam); return FALSE;
    case WM_DESTROY:
        EndGrabberWithDialog(dlg, &s->Grab);
        EndSlotIconEdit(&s->Icon);
        return FALSE;
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenAppOptionsDialog(HWND owner, SlotRecord* slot)
{
    AppOptionsState state = {};
    state.Slot = slot;
    return RunDockDialog(TARNWICK_DLG_APPOPTIONS, owner, APPOPTIONSDLGPROC, (LPARAM)&state);
}

const GrabberRecord* AppOptionsGrabber(HWND dlg)
{
    const AppOptionsState* s = (const AppOptionsState*)GetWindowLongPtrW(dlg, DWLP_USER);
    return s ? &s->Grab : nullptr;
}
