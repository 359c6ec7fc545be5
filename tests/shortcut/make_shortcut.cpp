/*
 * Has the shell's own link object build the .lnk: its fields are set through IShellLinkW, and its
 * IPersistFile side then writes it to disk. The result is true only when that save succeeded.
 */
#include "make_shortcut.h"
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

bool MakeShortcut(const wchar_t* path, const wchar_t* target, const wchar_t* arguments, const wchar_t* workingDir,
                  int showCommand, const wchar_t* iconFile, int iconIndex)
{
    HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool made = false;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void**)&link))) {
        link->SetPath(target);
        if (arguments && arguments[0]) link->SetArguments(arguments);
        if (workingDir && workingDir[0]) link->SetWorkingDirectory(workingDir);
        link->SetShowCmd(showCommand);
        if (iconFile && iconFile[0]) link->SetIconLocation(iconFile, iconIndex);
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file))) {
            made = SUCCEEDED(file->Save(path, TRUE));
            file->Release();
        }
        link->Release();
    }
    // A success, S_FALSE for a thread already initialised included, must be paired with
    // CoUninitialize; a failure such as RPC_E_CHANGED_MODE must not be.
    if (SUCCEEDED(started)) CoUninitialize();
    return made;
}
