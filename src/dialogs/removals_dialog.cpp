#include "dialogs/removals_dialog.h"
#include "builtin/removal_notice.h"
#include "dock/removals.h"
#include "boxes/messages.h"
#include "model/settings.h"
#include "model/text.h"
#include "resource.h"

// One line of the list: the title, what it was and the dock it was in.
static void FormRemovalLine(wchar_t* dst, size_t size, const RemovalRecord& r)
{
    TextFormat(dst, size, r.SlotType == SLOT_SUBDOCK ? L"%ls (Sub-Dock, from dock %ls)" : L"%ls (from dock %ls)", r.Title,
               r.DockID);
}

// Fills the list, newest first, the first chosen; Put Back only with something to choose.
static INT_PTR OnRemovalsInit(HWND dlg)
{
    HWND list = GetDlgItem(dlg, IDC_REMOVALS_LIST);
    for (const RemovalRecord& r : KeptRemovals()) {
        wchar_t line[TITLE_SIZE + DOCKID_SIZE + 40];
        FormRemovalLine(line, sizeof line / sizeof line[0], r);
        SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)line);
    }
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    EnableWindow(GetDlgItem(dlg, IDC_OK), !KeptRemovals().empty());
    return TRUE;
}

// Put Back: the chosen removal goes back and the dialog ends; where it cannot
// go back the user has been told, and the dialog stays.
static INT_PTR OnPutBack(HWND dlg)
{
    LRESULT chosen = SendDlgItemMessageW(dlg, IDC_REMOVALS_LIST, LB_GETCURSEL, 0, 0);
    if (chosen == LB_ERR) return TRUE;
    if (UndoRemoval(dlg, (size_t)chosen)) EndDialog(dlg, 1);
    return TRUE;
}

INT_PTR CALLBACK REMOVALSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
try {
    switch (msg) {
    case WM_INITDIALOG: return OnRemovalsInit(dlg);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_OK: return OnPutBack(dlg);
        case IDC_CANCEL: EndDialog(dlg, 0); return TRUE;
        case IDC_REMOVALS_LIST:
            if (HIWORD(wParam) == LBN_DBLCLK) return OnPutBack(dlg);
            break;
        }
        break;
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenRemovalsDialog(HWND owner)
{
    return DialogBoxParamW(AppInstance, TARNWICK_DLG_REMOVALS, owner, REMOVALSDLGPROC, 0);
}
