#include "dialogs/about_dialog.h"
#include "dialogs/dock_dialog.h"
#include "boxes/messages.h"
#include "config/global_settings.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include "dialogs/dialog_state.h"
#include "resource.h"

// The box's record: the root dock's window.
struct AboutState {
    HWND RootWnd;
};

// Shows the version, the build, the icon and the dock instance.
static INT_PTR OnAboutInit(HWND dlg)
{
    // The same two texts form DockClassName.
    wchar_t version[16];
    TextFormat(version, L"v%ls", TARNWICK_VERSION_TEXT);
    SetDlgItemTextW(dlg, IDC_ABOUT_VERSION, version);
    SetDlgItemTextW(dlg, IDC_ABOUT_BUILD, L"(16 Bit)");
    // An icon from LoadIcon is shared by the system and is never destroyed.
    SendDlgItemMessageW(dlg, IDC_ABOUT_ICON, STM_SETICON, (WPARAM)LoadIconW(AppInstance, TARNWICK_ICON_APP), 0);
    wchar_t instance[16];
    TextFormat(instance, L"%d", (int)DockInstance);
    SetDlgItemTextW(dlg, IDC_ABOUT_INSTANCE, instance);
    return TRUE;
}

// "Exit Tarnwick": writes the settings and destroys the root dock's window. The
// box goes with the windows that own it, and the root dock's teardown ends the
// message loop.
static INT_PTR OnAboutExit(const AboutState* s)
{
    WriteGlobalSettings();
    if (s->RootWnd) DestroyWindow(s->RootWnd);
    return TRUE;
}

INT_PTR CALLBACK ABOUTDOCKDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    AboutState* s = DialogState<AboutState>(dlg, msg, lParam);
    if (!s) return FALSE;
    switch (msg) {
    case WM_INITDIALOG: return OnAboutInit(dlg);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_OK: EndDialog(dlg, 1); break;
        case IDC_ABOUT_EXIT: return OnAboutExit(s);
        }
        break;
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenAboutDialog(HWND owner)
{
    AboutState state = {FindRootDockWnd()};
    return RunDockDialog(TARNWICK_DLG_ABOUT, owner, ABOUTDOCKDLGPROC, (LPARAM)&state);
}
