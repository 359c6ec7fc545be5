// Writes a picture of every dialog of the program, as the example
// configuration shows them, for the README and for judging the look of the
// controls with and without Common Controls 6:
//   dialog_pictures OUTPUT_FOLDER CONFIG_FILE [cc6]
// Each picture is a 24-bit BMP of the dialog's window as the screen shows it.
// With cc6 the dialogs are made inside an activation context that asks for
// version 6 of the common controls (the themed buttons, check boxes and
// scroll bars of Windows 10 and 11).
#include "harness/dialog_driver.h"
#include "harness/harness.h"
#include "config/global_settings.h"
#include "config/profile.h"
#include "dialogs/about_dialog.h"
#include "dialogs/app_options_dialog.h"
#include "dialogs/clock_options_dialog.h"
#include "dialogs/mail_options_dialog.h"
#include "dialogs/main_options_dialog.h"
#include "dialogs/subdock_options_dialog.h"
#include "dialogs/winexit_options_dialog.h"
#include "dock/geometry.h"
#include "model/registry.h"
#include "model/settings.h"
#include "resource.h"
#include <commctrl.h>
#include <stdio.h>
#include <string>

void SetUpHarness();

static std::wstring Output;

// Writes the window as the screen shows it.
static void Shoot(HWND wnd, const wchar_t* name)
{
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    Sleep(200);
    RECT r;
    GetWindowRect(wnd, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    SelectObject(memory, old);
    DWORD stride = ((DWORD)w * 3 + 3) & ~3u, size = stride * h;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + size;
    std::wstring path = Output + L"\\" + name + L".bmp";
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (f) {
        fwrite(&file, sizeof file, 1, f);
        fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, f);
        fwrite(bits, 1, size, f);
        fclose(f);
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// A step that takes the dialog's picture and closes it, changing nothing.
static DialogStep ShootAndCancel(const wchar_t* name)
{
    return [name](HWND dlg) {
        Shoot(dlg, name);
        EndDialog(dlg, 0);
    };
}

// An activation context asking for Common Controls 6, from a manifest written for it.
static HANDLE Cc6Context(const std::wstring& folder)
{
    std::wstring path = folder + L"\\cc6.manifest";
    WriteBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                     "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\r\n"
                     "<dependency><dependentAssembly><assemblyIdentity type=\"win32\" "
                     "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\" processorArchitecture=\"*\" "
                     "publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/></dependentAssembly></dependency>\r\n"
                     "</assembly>\r\n");
    ACTCTXW context = {};
    context.cbSize = sizeof context;
    context.lpSource = path.c_str();
    return CreateActCtxW(&context);
}

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) return 2;
    Output = argv[1];
    SetUpHarness();
    HookDialogs();
    ULONG_PTR cookie = 0;
    HANDLE context = INVALID_HANDLE_VALUE;
    if (argc > 3 && std::wstring(argv[3]) == L"cc6") {
        context = Cc6Context(Output);
        if (context == INVALID_HANDLE_VALUE || !ActivateActCtx(context, &cookie)) return 3;
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
    }
    std::string bytes = ReadBytes(argv[2]);
    UseConfigFile(Output, bytes);
    ProfileBeginUpdate();
    ReadGlobalSettings();
    ProfileEndUpdate();
    HWND root = StartDocks();
    if (!root) return 4;
    DockRecord* dock = FindDock(root);
    PlaceRootDock(dock, (short)(ORIENT_HORIZONTAL + RootVertical));
    PumpMessages();
    SlotRecord* notepad = nullptr;
    SlotRecord* subDock = nullptr;
    for (short i = 0; i < dock->SlotCount; ++i) {
        if (!notepad && dock->Slots[i].SlotType == SLOT_APP) notepad = &dock->Slots[i];
        if (!subDock && dock->Slots[i].SlotType == SLOT_SUBDOCK) subDock = &dock->Slots[i];
    }
    if (!notepad || !subDock) return 5;
    Drive([&] { return OpenMainOptionsDialog(root, dock); }, {ShootAndCancel(L"main-options")});
    Drive([&] { return OpenAppOptionsDialog(root, notepad); },
          {[](HWND dlg) {
               Shoot(dlg, L"application-options");
               Press(dlg, IDC_APPOPT_PREVIEWER);
           },
           [](HWND previewer) {
               Shoot(previewer, L"previewer");
               Press(previewer, IDC_CANCEL);
               Later(GetWindow(previewer, GW_OWNER), [](HWND dlg) { Press(dlg, IDC_APPOPT_PREVIEW); });
           },
           [](HWND chooser) {
               Shoot(chooser, L"icon-chooser");
               Press(chooser, IDC_CANCEL);
               Later(GetWindow(chooser, GW_OWNER), [](HWND dlg) { Press(dlg, IDC_CANCEL); });
           }});
    Drive([&] { return OpenSubDockOptionsDialog(root, subDock); }, {ShootAndCancel(L"subdock-options")});
    Drive([&] { return OpenWinExitOptionsDialog(root); }, {ShootAndCancel(L"exit-windows-options")});
    Drive([&] { return OpenMailOptionsDialog(root, dock); }, {ShootAndCancel(L"mail-options")});
    Drive([&] { return OpenClockOptionsDialog(root); }, {ShootAndCancel(L"clock-options")});
    Drive([&] { return OpenAboutDialog(root); }, {ShootAndCancel(L"about")});
    EndDocks();
    UnhookDialogs();
    if (cookie) DeactivateActCtx(0, cookie);
    if (context != INVALID_HANDLE_VALUE) ReleaseActCtx(context);
    return 0;
}
