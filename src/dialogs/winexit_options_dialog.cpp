#include "dialogs/winexit_options_dialog.h"
#include "dialogs/dock_dialog.h"
#include "dialogs/radio_group.h"
#include "boxes/messages.h"
#include "config/global_settings.h"
#include "model/settings.h"
#include "resource.h"

// The shutdown choices' radio buttons.
static const RadioChoice SHUTDOWN_CHOICES[] = {
    {IDC_WINEXIT_LOGOFF, SHUTDOWN_LOGOFF},
    {IDC_WINEXIT_SHUTDOWN, SHUTDOWN_SHUTDOWN},
    {IDC_WINEXIT_REBOOT, SHUTDOWN_REBOOT},
    {IDC_WINEXIT_LOCK, SHUTDOWN_LOCKUP},
};
static const size_t SHUTDOWN_CHOICE_COUNT = sizeof SHUTDOWN_CHOICES / sizeof SHUTDOWN_CHOICES[0];

// Shows the dialog's settings: every shutdown choice disabled and none checked.
static INT_PTR OnWinExitInit(HWND dlg)
{
    for (const RadioChoice& choice : SHUTDOWN_CHOICES) EnableWindow(GetDlgItem(dlg, choice.Button), FALSE);
    CheckDlgButton(dlg, IDC_WINEXIT_CONFIRM, WinExitConfirm ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// OK: stores the confirmation and the shutdown choice and writes the settings.
static void OnWinExitOK(HWND dlg)
{
    WinExitConfirm = IsDlgButtonChecked(dlg, IDC_WINEXIT_CONFIRM) == BST_CHECKED ? 1 : 0;
    // Lock Work Station when none is checked.
    ShutdownAction = CheckedChoice(dlg, SHUTDOWN_CHOICES, SHUTDOWN_CHOICE_COUNT, SHUTDOWN_LOCKUP);
    WriteGlobalSettings();
    EndDialog(dlg, 1);
}

INT_PTR CALLBACK WINEXITOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
try {
    switch (msg) {
    case WM_INITDIALOG: return OnWinExitInit(dlg);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_OK: OnWinExitOK(dlg); break;
        case IDC_CANCEL: EndDialog(dlg, 0); break;
        }
        break;
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenWinExitOptionsDialog(HWND owner)
{
    return RunDockDialog(TARNWICK_DLG_WINEXIT, owner, WINEXITOPTIONSDLGPROC, 0);
}
