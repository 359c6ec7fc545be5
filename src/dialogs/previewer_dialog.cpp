#include "dialogs/previewer_dialog.h"
#include "model/messages.h"
#include "model/settings.h"
#include "resource.h"

// The record whose place is shown, while the previewer is open.
static SlotRecord* PreviewRecord;

// Moves and sizes the previewer to the stored place (outer size), keeping its Z order.
static INT_PTR OnPreviewerInit(HWND dlg, LPARAM lParam)
{
    PreviewRecord = (SlotRecord*)lParam;
    SetWindowPos(dlg, 0, PreviewRecord->WinX, PreviewRecord->WinY, PreviewRecord->WinWidth,
                 PreviewRecord->WinHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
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
static void OnPreviewerOK(HWND dlg)
{
    RECT rect;
    GetWindowRect(dlg, &rect);
    TakeWindowPlace(PreviewRecord, rect);
    EndDialog(dlg, 1);
}

INT_PTR CALLBACK PREVIEWERDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    switch (msg) {
    case WM_INITDIALOG: return OnPreviewerInit(dlg, lParam);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_OK: OnPreviewerOK(dlg); break;
        case IDC_CANCEL: EndDialog(dlg, 0); break;
        }
        break;
    case WM_DESTROY: PreviewRecord = nullptr; break;
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenPreviewer(HWND owner, SlotRecord* record)
{
    return DialogBoxParamW(AppInstance, TARNWICK_DLG_PREVIEWER, owner, PREVIEWERDLGPROC, (LPARAM)record);
}
