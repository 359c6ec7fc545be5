#include "launch/shortcut.h"
#include "model/scoped.h"
#include "model/text.h"
#include <ole2.h>
#include <shlobj.h>
#include <shobjidl.h>

static bool ComStarted;

bool StartCom()
{
    if (ComStarted) return true;
    // OLE (apartment-threaded COM and more): the shell's objects want it, and
    // RegisterDragDrop fails without it (CoInitialize is not enough).
    HRESULT hr = OleInitialize(nullptr);
    // S_FALSE: started already on this thread; it still needs its OleUninitialize.
    ComStarted = SUCCEEDED(hr);
    return ComStarted;
}

void EndCom()
{
    if (!ComStarted) return;
    OleUninitialize();
    ComStarted = false;
}

// Releases a COM interface at the end of its scope.
template <class T> struct ComRef {
    T* Ptr = nullptr;
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef()
    {
        if (Ptr) Ptr->Release();
    }
    void** Out() { return (void**)&Ptr; }
};

short StartStateOfShowCommand(int show)
{
    switch (show) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: return START_MINIMISED;
    case SW_SHOWMAXIMIZED: return START_MAXIMISED;
    default: return START_NORMAL;
    }
}

// The show command stored in the shortcut file's header (a 32-bit value at
// byte 60 of the documented 76-byte header), or -1 when the file has none.
// Wine 8's shortcut object gives SW_SHOWNORMAL after loading whatever the
// file says, so the header is read as well.
static int ShowCommandInFile(const wchar_t* file)
{
    ScopedFile h(CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!h) return -1;
    BYTE header[76];
    DWORD got = 0;
    BOOL read = ReadFile(h.Get(), header, sizeof header, &got, nullptr);
    if (!read || got != sizeof header || header[0] != 0x4C || header[1] || header[2] || header[3]) return -1;
    return (int)(header[60] | (header[61] << 8) | (header[62] << 16) | ((DWORD)header[63] << 24));
}

// Counts the icon groups of a library in the order the shell counts them and
// remembers the position of the one with the wanted number.
struct IconIdSearch {
    WORD Id;
    int Position;
    int Seen;
};

static BOOL CALLBACK FindIconId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    IconIdSearch* search = (IconIdSearch*)param;
    if (IS_INTRESOURCE(name) && (WORD)(ULONG_PTR)name == search->Id) {
        search->Position = search->Seen;
        return FALSE;
    }
    ++search->Seen;
    return TRUE;
}

int IconPositionOf(const wchar_t* file, int index)
{
    if (index >= 0) return index;
    if (index < -0xFFFF) return -1;
    // Loaded as an image of resources only: nothing of it runs.
    ScopedLibrary module(LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module) return -1;
    IconIdSearch search = {(WORD)-index, -1, 0};
    EnumResourceNamesW(module.Get(), RT_GROUP_ICON, FindIconId, (LONG_PTR)&search);
    return search.Position;
}

// Environment variables in a shortcut's texts (%SystemRoot%...) replaced.
static void Expand(wchar_t* text, size_t size)
{
    wchar_t expanded[CMDLINE_SIZE];
    DWORD n = ExpandEnvironmentStringsW(text, expanded, CMDLINE_SIZE);
    if (n && n <= CMDLINE_SIZE) TextCopy(text, size, expanded);
}

bool ReadShortcut(const wchar_t* file, ShortcutInfo* info)
{
    *info = ShortcutInfo();
    if (!StartCom()) return false;
    ComRef<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Out())))
        return false;
    ComRef<IPersistFile> persist;
    if (FAILED(link.Ptr->QueryInterface(IID_IPersistFile, persist.Out()))) return false;
    if (FAILED(persist.Ptr->Load(file, STGM_READ))) return false;
    if (link.Ptr->GetPath(info->Target, MAX_PATH, nullptr, 0) != S_OK) info->Target[0] = 0;
    if (FAILED(link.Ptr->GetArguments(info->Arguments, CMDLINE_SIZE))) info->Arguments[0] = 0;
    if (FAILED(link.Ptr->GetWorkingDirectory(info->WorkingDir, MAX_PATH))) info->WorkingDir[0] = 0;
    int show = ShowCommandInFile(file);
    if (show < 0 && FAILED(link.Ptr->GetShowCmd(&show))) show = SW_SHOWNORMAL;
    info->StartState = StartStateOfShowCommand(show);
    int icon = 0;
    if (FAILED(link.Ptr->GetIconLocation(info->IconFile, MAX_PATH, &icon))) info->IconFile[0] = 0;
    Expand(info->Target, MAX_PATH);
    Expand(info->WorkingDir, MAX_PATH);
    Expand(info->IconFile, MAX_PATH);
    info->IconPos = info->IconFile[0] ? IconPositionOf(info->IconFile, icon) : 0;
    if (info->IconPos < 0) info->IconFile[0] = 0;
    return info->Target[0] && GetFileAttributesW(info->Target) != INVALID_FILE_ATTRIBUTES;
}
