#include "dialogs/about_dialog.h"
#include "model/settings.h"

// Stand-in About box until the real one is in: the caption "Tarnwick" and an
// OK button (10), built in memory since it has no template of its own.

// Ends the box on OK or Esc.
static INT_PTR CALLBACK StandInAboutProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && (LOWORD(wParam) == 10 || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dlg, 1);
        return TRUE;
    }
    return FALSE;
}

// Writes a text and its terminating zero into a template; returns the next word.
static WORD* PutText(WORD* p, const wchar_t* text)
{
    while (*text) *p++ = (WORD)*text++;
    *p++ = 0;
    return p;
}

void OpenAboutDialog(HWND owner)
{
    // Dialog templates are DWORD-aligned, their items too.
    alignas(4) WORD words[128] = {};
    DLGTEMPLATE* dialog = (DLGTEMPLATE*)words;
    dialog->style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dialog->cdit = 1;
    dialog->x = 18;
    dialog->y = 18;
    dialog->cx = 158;
    dialog->cy = 112;
    WORD* p = (WORD*)(dialog + 1);
    *p++ = 0; // no menu
    *p++ = 0; // the dialog class
    p = PutText(p, L"Tarnwick");
    p = (WORD*)(((UINT_PTR)p + 3) & ~(UINT_PTR)3);
    DLGITEMTEMPLATE* ok = (DLGITEMTEMPLATE*)p;
    ok->style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    ok->x = 122;
    ok->y = 80;
    ok->cx = 33;
    ok->cy = 29;
    ok->id = 10;
    p = (WORD*)(ok + 1);
    *p++ = 0xFFFF;
    *p++ = 0x0080; // a button
    p = PutText(p, L"OK");
    *p++ = 0; // no creation data
    DialogBoxIndirectParamW(AppInstance, dialog, owner, StandInAboutProc, (LPARAM)owner);
}
