#include "dialogs/mail_options_dialog.h"
#include "dialogs/dock_dialog.h"
#include "builtin/mail_check.h"
#include "config/global_settings.h"
#include "boxes/messages.h"
#include "model/settings.h"
#include "dialogs/dialog_state.h"
#include "resource.h"

// The dialog's record: the dock whose window carries the mail timer.
struct MailOptionsState {
    DockRecord* Dock;
};

// Longest frequency text the dialog reads, terminator included.
enum { FREQ_TEXT_SIZE = 64, MAX_MAIL_FREQ = 65535 };

// Shows the mail settings.
static INT_PTR OnMailInit(HWND dlg)
{
    // The field holds what MailPath can keep, so nothing typed is cut off on OK.
    SendDlgItemMessageW(dlg, IDC_MAIL_PATH, EM_LIMITTEXT, SETTING_TEXT_SIZE - 1, 0);
    SetDlgItemTextW(dlg, IDC_MAIL_PATH, MailPath);
    // The minutes the timer runs on, 0 to 65535, as they were typed.
    SetDlgItemInt(dlg, IDC_MAIL_FREQ, (UINT)(unsigned short)MailFreq, FALSE);
    CheckDlgButton(dlg, IDC_MAIL_SOUND, MailSound ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Reads the frequency as an unsigned number of minutes, 0 to 65535: leading
// spaces, then decimal digits only. Wine's GetDlgItemInt takes "12abc" as 12
// and "-3" as a large unsigned value, so the text is checked here. 1 when valid.
static short ReadFrequency(HWND dlg, unsigned* minutes)
{
    HWND field = GetDlgItem(dlg, IDC_MAIL_FREQ);
    if (GetWindowTextLengthW(field) >= FREQ_TEXT_SIZE) return 0;
    wchar_t text[FREQ_TEXT_SIZE];
    GetWindowTextW(field, text, FREQ_TEXT_SIZE);
    const wchar_t* p = text;
    while (*p == L' ') ++p;
    if (!*p) return 0;
    unsigned value = 0;
    for (; *p; ++p) {
        if (*p < L'0' || *p > L'9') return 0;
        value = value * 10 + (unsigned)(*p - L'0');
        if (value > MAX_MAIL_FREQ) return 0;
    }
    *minutes = value;
    return 1;
}

// OK: a valid frequency stores the settings, restarts the timer, writes the
// settings and ends the dialog; an invalid one keeps the dialog open.
static INT_PTR OnMailOK(HWND dlg, const MailOptionsState* s)
{
    unsigned minutes = 0;
    if (!ReadFrequency(dlg, &minutes)) {
        ShowError(dlg, L"Not a valid integer!");
        SendDlgItemMessageW(dlg, IDC_MAIL_FREQ, EM_SETSEL, 0, -1);
        return TRUE;
    }
    GetDlgItemTextW(dlg, IDC_MAIL_PATH, MailPath, SETTING_TEXT_SIZE);
    MailFreq = (short)minutes;
    MailSound = IsDlgButtonChecked(dlg, IDC_MAIL_SOUND) == BST_CHECKED ? 1 : 0;
    if (s->Dock && s->Dock->DockWnd) RestartMailTimer(s->Dock->DockWnd);
    WriteGlobalSettings();
    EndDialog(dlg, 1);
    return FALSE;
}

INT_PTR CALLBACK MAILOPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    MailOptionsState* s = DialogState<MailOptionsState>(dlg, msg, lParam);
    if (!s) return FALSE;
    switch (msg) {
    case WM_INITDIALOG: return OnMailInit(dlg);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_OK: return OnMailOK(dlg, s);
        case IDC_CANCEL: EndDialog(dlg, 0); break;
        }
        break;
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenMailOptionsDialog(HWND owner, DockRecord* dock)
{
    MailOptionsState state = {dock};
    return RunDockDialog(TARNWICK_DLG_MAIL, owner, MAILOPTIONSDLGPROC, (LPARAM)&state);
}
