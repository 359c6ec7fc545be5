#include "dialogs/clock_options_dialog.h"
#include "dialogs/dock_dialog.h"
#include "boxes/messages.h"
#include "config/global_settings.h"
#include "model/settings.h"
#include "resource.h"

INT_PTR CALLBACK CLOCKOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
try {
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        // Any command closes the dialog, Esc included; only OK writes the settings.
        if (LOWORD(wParam) == IDC_OK) WriteGlobalSettings();
        EndDialog(dlg, 1);
        break;
    }
    return FALSE;
} catch (...) {
    // Caught here because an exception must not unwind into the system code that calls this
    // procedure.
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenClockOptionsDialog(HWND owner)
{
    return RunDockDialog(TARNWICK_DLG_CLOCK, owner, CLOCKOPTIONSDLGPROC, 0);
}
