#include "dialogs/about_dialog.h"
#include "model/messages.h"
#include "config/global_settings.h"
#include "model/registry.h"
#include "model/settings.h"
#include "model/text.h"
#include "resource.h"

// While the box is open: the root dock's window and the icon it shows.
static HWND AboutRootWnd;
static HICON AboutIcon;

// Shows the version, the build, the icon and the dock instance.
static INT_PTR OnAboutInit(HWND dlg, LPARAM lParam)
{
    AboutRootWnd = (HWND)lParam;
    // The same two texts form DockClassName.
    wchar_t version[16];
    TextFormat(version, L"v%ls", TARNWICK_VERSION_TEXT);
    SetDlgItemTextW(dlg, IDC_ABOUT_VERSION, version);
    SetDlgItemTextW(dlg, IDC_ABOUT_BUILD, L"(16 Bit)");
    // An icon from LoadIcon is shared by the system and is never destroyed.
    AboutIcon = LoadIconW(AppInstance, TARNWICK_ICON_APP);
    SendDlgItemMessageW(dlg, IDC_ABOUT_ICON, STM_SETICON, (WPARAM)AboutIcon, 0);
    wchar_t instance[16];
    TextFormat(instance, L"%d", (int)DockInstance);
    SetDlgItemTextW(dlg, IDC_ABOUT_INSTANCE, instance);
    return TRUE;
}

// "Exit Tarnwick": writes the settings and destroys the root dock's window. The
// box goes with the windows that own it, and the root dock's teardown ends the
// message loop.
static INT_PTR OnAboutExit()
{
    WriteGlobalSettings();
    if (AboutRootWnd) DestroyWindow(AboutRootWnd);
    return TRUE;
}

INT_PTR CALLBACK ABOUTDOCKDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
try {
    switch (msg) {
    case WM_INITDIALOG: return OnAboutInit(dlg, lParam);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_OK: EndDialog(dlg, 1); break;
        case IDC_ABOUT_EXIT: return OnAboutExit();
        }
        break;
    case WM_DESTROY:
        AboutRootWnd = 0;
        AboutIcon = 0;
        break;
    }
    return FALSE;
} catch (...) {
    return ReportProcedureException(dlg, msg);
}

INT_PTR OpenAboutDialog(HWND owner)
{
    return DialogBoxParamW(AppInstance, TARNWICK_DLG_ABOUT, owner, ABOUTDOCKDLGPROC, (LPARAM)FindRootDockWnd());
}
