#include "dialogs/winexit_options_dialog.h"
#include "dialogs/dock_dialog.h"
#include "model/messages.h"
#include "config/global_settings.h"
#include "model/settings.h"
#include "resource.h"

// Shows the dialog's settings: every shutdown choice disabled and none checked.
static INT_PTR OnWinExitInit(HWND dlg)
{
    const int choices[] = {IDC_WINEXIT_LOGOFF, IDC_WINEXIT_SHUTDOWN, IDC_WINEXIT_REBOOT, IDC_WINEXIT_LOCK};
    for (int id : choices) EnableWindow(GetDlgItem(dlg, id), FALSE);
    CheckDlgButton(dlg, IDC_WINEXIT_CONFIRM, WinExitConfirm ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// The shutdown choice from the radio buttons; Lock Work Station when none is checked.
static short CheckedShutdownAction(HWND dlg)
{
    if (IsDlgButtonChecked(dlg, IDC_WINEXIT_LOGOFF) == BST_CHECKED) return SHUTDOWN_LOGOFF;
    if (IsDlgButtonChecked(dlg, IDC_WINEXIT_SHUTDOWN) == BST_CHECKED) return SHUTDOWN_SHUTDOWN;
    if (IsDlgButtonChecked(dlg, IDC_WINEXIT_REBOOT) == BST_CHECKED) return SHUTDOWN_REBOOT;
    return SHUTDOWN_LOCKUP;
}

// OK: stores the confirmation and the shutdown choice and writes the settings.
static void OnWinExitOK(HWND dlg)
{
    WinExitConfirm = IsDlgButtonChecked(dlg, IDC_WINEXIT_CONFIRM) == BST_CHECKED ? 1 : 0;
    ShutdownAction = CheckedShutdownAction(dlg);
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
