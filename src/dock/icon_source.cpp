#include "dock/icon_source.h"
#include <shellapi.h>
#include <string>
#include <unordered_map>
#include <vector>
#include <wchar.h>

// One file opened for a batch: as a resource module when it is one (programs
// and libraries), otherwise answered by ExtractIcon (icon files and the rest).
struct IconFileEntry {
    HMODULE Module;
    std::vector<std::wstring> GroupNames;  // named groups, in the order ExtractIcon counts them
    std::vector<WORD> GroupIDs;            // numbered groups, after the named ones
    UINT Count;
    std::unordered_map<UINT, HICON> Icons;
};

static int BatchDepth;
static std::unordered_map<std::wstring, IconFileEntry*> Files;

// Rendered cells of a batch, side by side in one bitmap compatible with the
// docks' caches.
enum { ATLAS_CELLS = 256, ATLAS_CELL = 38 };
static HDC AtlasDC;
static HBITMAP AtlasBitmap, AtlasOldBitmap;
static int AtlasUsed;
static std::unordered_map<std::wstring, int> AtlasCells;

static void FreeAtlas()
{
    if (AtlasDC) {
        SelectObject(AtlasDC, AtlasOldBitmap);
        DeleteObject(AtlasBitmap);
        DeleteDC(AtlasDC);
    }
    AtlasDC = 0;
    AtlasBitmap = AtlasOldBitmap = 0;
    AtlasUsed = 0;
    AtlasCells.clear();
}

void BeginIconBatch()
{
    ++BatchDepth;
}

void EndIconBatch()
{
    if (BatchDepth == 0 || --BatchDepth > 0) return;
    for (auto& pair : Files) {
        IconFileEntry* entry = pair.second;
        for (auto& icon : entry->Icons)
            if (icon.second) DestroyIcon(icon.second);
        if (entry->Module) FreeLibrary(entry->Module);
        delete entry;
    }
    Files.clear();
    FreeAtlas();
}

static BOOL CALLBACK CollectGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    IconFileEntry* entry = (IconFileEntry*)param;
    if (IS_INTRESOURCE(name))
        entry->GroupIDs.push_back((WORD)(UINT_PTR)name);
    else
        entry->GroupNames.push_back(name);
    return TRUE;
}

// The file's entry, opened on first use; names are compared without case.
static IconFileEntry* OpenIconFile(const wchar_t* file)
{
    std::wstring key = file;
    for (wchar_t& c : key) c = (wchar_t)towlower(c);
    auto found = Files.find(key);
    if (found != Files.end()) return found->second;
    IconFileEntry* entry = new IconFileEntry();
    entry->Module = LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (entry->Module) {
        EnumResourceNamesW(entry->Module, RT_GROUP_ICON, CollectGroup, (LONG_PTR)entry);
        entry->Count = (UINT)(entry->GroupNames.size() + entry->GroupIDs.size());
    } else {
        entry->Count = (UINT)(UINT_PTR)ExtractIconW(GetModuleHandleW(nullptr), file, (UINT)-1);
    }
    Files[key] = entry;
    return entry;
}

// Makes icon index of a resource module at the system's icon size, as
// ExtractIcon would.
static HICON MakeModuleIcon(IconFileEntry* entry, UINT index)
{
    if (index >= entry->Count) return 0;
    LPCWSTR group = index < entry->GroupNames.size()
                        ? entry->GroupNames[index].c_str()
                        : MAKEINTRESOURCEW(entry->GroupIDs[index - entry->GroupNames.size()]);
    HRSRC info = FindResourceW(entry->Module, group, RT_GROUP_ICON);
    HGLOBAL data = info ? LoadResource(entry->Module, info) : nullptr;
    BYTE* bits = data ? (BYTE*)LockResource(data) : nullptr;
    if (!bits) return 0;
    int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    int id = LookupIconIdFromDirectoryEx(bits, TRUE, cx, cy, LR_DEFAULTCOLOR);
    HRSRC iconInfo = id ? FindResourceW(entry->Module, MAKEINTRESOURCEW(id), RT_ICON) : nullptr;
    HGLOBAL iconData = iconInfo ? LoadResource(entry->Module, iconInfo) : nullptr;
    BYTE* iconBits = iconData ? (BYTE*)LockResource(iconData) : nullptr;
    if (!iconBits) return 0;
    return CreateIconFromResourceEx(iconBits, SizeofResource(entry->Module, iconInfo), TRUE, 0x00030000, cx, cy,
                                    LR_DEFAULTCOLOR);
}

UINT CountFileIcons(const wchar_t* file)
{
    if (!file[0]) return 0;
    if (BatchDepth == 0) return (UINT)(UINT_PTR)ExtractIconW(GetModuleHandleW(nullptr), file, (UINT)-1);
    return OpenIconFile(file)->Count;
}

// ExtractIcon gives 1 for a file that is not a program, a library or an icon file.
static HICON Extracted(const wchar_t* file, UINT index)
{
    HICON icon = ExtractIconW(GetModuleHandleW(nullptr), file, index);
    return icon == (HICON)1 ? 0 : icon;
}

HICON TakeFileIcon(const wchar_t* file, UINT index)
{
    if (!file[0]) return 0;
    if (BatchDepth == 0) return Extracted(file, index);
    IconFileEntry* entry = OpenIconFile(file);
    auto found = entry->Icons.find(index);
    if (found != entry->Icons.end()) return found->second;
    HICON icon = entry->Module ? MakeModuleIcon(entry, index) : Extracted(file, index);
    entry->Icons[index] = icon;
    return icon;
}

void ReleaseFileIcon(HICON icon)
{
    // Icons of a batch live until its end.
    if (icon && BatchDepth == 0) DestroyIcon(icon);
}

static std::wstring CellKey(const wchar_t* file, UINT index, short subDock)
{
    std::wstring key = file;
    for (wchar_t& c : key) c = (wchar_t)towlower(c);
    key += subDock ? L"|s|" : L"|n|";
    key += std::to_wstring(index);
    return key;
}

int CopyBatchCell(HDC dc, int x, const wchar_t* file, UINT index, short subDock)
{
    if (BatchDepth == 0 || !AtlasDC) return 0;
    auto found = AtlasCells.find(CellKey(file, index, subDock));
    if (found == AtlasCells.end()) return 0;
    BitBlt(dc, x, 0, ATLAS_CELL, ATLAS_CELL, AtlasDC, found->second * ATLAS_CELL, 0, SRCCOPY);
    return 1;
}

void KeepBatchCell(HDC dc, int x, const wchar_t* file, UINT index, short subDock)
{
    if (BatchDepth == 0 || AtlasUsed >= ATLAS_CELLS) return;
    if (!AtlasDC) {
        // Made like the caches, so that copies keep every pixel.
        AtlasBitmap = CreateCompatibleBitmap(dc, ATLAS_CELLS * ATLAS_CELL, ATLAS_CELL);
        if (!AtlasBitmap) return;
        AtlasDC = CreateCompatibleDC(dc);
        AtlasOldBitmap = (HBITMAP)SelectObject(AtlasDC, AtlasBitmap);
    }
    BitBlt(AtlasDC, AtlasUsed * ATLAS_CELL, 0, ATLAS_CELL, ATLAS_CELL, dc, x, 0, SRCCOPY);
    AtlasCells[CellKey(file, index, subDock)] = AtlasUsed++;
}
