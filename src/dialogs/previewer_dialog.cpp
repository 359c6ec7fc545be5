#include "dialogs/previewer_dialog.h"
#include "dialogs/dock_dialog.h"
#include "boxes/messages.h"
#include "model/settings.h"
#include "dialogs/dialog_state.h"
#include "resource.h"

// Moves and sizes the previewer to the stored place (outer size), keeping its
// Z order. A stored size smaller than the template's at the screen's density
// (the default 400 x 200 at 192 dpi) would cut off its text and buttons: the
// previewer is then as large as its template.
static INT_PTR OnPreviewerInit(HWND dlg, const SlotRecord* record)
{
    RECT made;
    GetWindowRect(dlg, &made);
    int width = record->WinWidth, height = record->WinHeight;
    if (width < made.right - made.left) width = made.right - made.left;
    if (height < made.bottom - made.top) height = made.bottom - made.top;
    SetWindowPos(dlg, 0, record->WinX, record->WinY, width, height, SWP_NOZORDER | SWP_SHOWWINDOW);
    return TRUE;
}

void TakeWindowPlace(SlotRecord* record, const RECT& rect)
{
    record->WinX = (short)rect.left;
    record->WinY = (short)rect.top;
    record->WinWidth = (short)(rect.right - rect.left);
    record->WinHeight = (short)(rect.bottom - rect.top);
}

// OK: the previewer's outer rectangle becomes the stored place.
static void OnPreviewerOK(HWND dlg, SlotRecord* record)
{
    RECT rect;
    GetWindowRect(dlg, &rect);
    TakeWindowPlace(record, rect);
    EndDialog(dlg, 1);
}

INT_PTR CALLBACK PREVIEWERDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    // The dialog's record is the slot record whose place it shows.
    SlotRecord* record = DialogState<SlotRecord>(dlg, msg, lParam);
    if (!record) return FALSE;
    switch (msg) {
    case WM_INITDIALOG: return OnPreviewerInit(dlg, record);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_OK: OnPreviewerOK(dlg, record); break;
        case IDC_CANCEL: EndDialog(dlg, 0); break;
        }
        break;
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenPreviewer(HWND owner, SlotRecord* record)
{
    return RunDockDialog(TARNWICK_DLG_PREVIEWER, owner, PREVIEWERDLGPROC, (LPARAM)record);
}
