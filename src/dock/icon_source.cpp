#include "dock/icon_source.h"
#include "dock/icon_file.h"
#include "model/settings.h"
#include "resource.h"
#include <memory>
#include <string>
#include <unordered_map>
#include <wchar.h>

// Every picture of a slot comes through the one validating reader of
// icon_file.cpp: the platform's own icon extraction faults on some damaged files.

// One file read for a batch, with the icons made of it so far, by IconKey:
// the file closes and the icons go with the entry.
struct IconFileEntry {
    IconFileData File;
    std::unordered_map<ULONGLONG, ScopedIcon> Icons;
};

// An icon of a batch: its number, and the size it was chosen for (0: the
// system's icon size, the icon made at that size).
static ULONGLONG IconKey(UINT index, int size)
{
    return ((ULONGLONG)(UINT)size << 32) | index;
}

static int BatchDepth;
static std::unordered_map<std::wstring, std::unique_ptr<IconFileEntry>> Files;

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
    Files.clear();
    FreeAtlas();
}

int IconBatchDepth()
{
    return BatchDepth;
}

void EndIconBatchesTo(int depth)
{
    while (BatchDepth > depth && BatchDepth > 0) EndIconBatch();
}

// The file's entry, read on first use; names are compared without case.
static IconFileEntry* OpenIconFile(const wchar_t* file)
{
    std::wstring key = file;
    for (wchar_t& c : key) c = (wchar_t)towlower(c);
    auto found = Files.find(key);
    if (found != Files.end()) return found->second.get();
    std::unique_ptr<IconFileEntry> entry(new IconFileEntry());
    ReadIconFile(file, &entry->File);
    IconFileEntry* read = entry.get();
    Files[key] = std::move(entry);
    return read;
}

// Icon index of a file read, at the 32 x 32 of a cache cell (the system's icon
// size at 96 dpi; at other densities the system's size is larger and would not
// fit the cell).
static HICON MakeCellIcon(IconFileData* file, UINT index)
{
    return MakeIconFromFile(file, index, CELL_ICON_SIZE, CELL_ICON_SIZE);
}

// Icon index of a file read, at the system's icon size (the icon chooser's).
static HICON MakeSystemSizeIcon(IconFileData* file, UINT index)
{
    return MakeIconFromFile(file, index, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
}

UINT CountFileIcons(const wchar_t* file)
{
    if (!file[0]) return 0;
    if (BatchDepth > 0) return (UINT)OpenIconFile(file)->File.Dir.Groups.size();
    IconFileData read;
    ReadIconFile(file, &read);
    return (UINT)read.Dir.Groups.size();
}

// Icon index of the file at the cell's 32 x 32 (size 0), or the one chosen
// for size x size at its image's own size; from the batch's files inside one.
static HICON TakeIcon(const wchar_t* file, UINT index, int size)
{
    if (!file[0]) return 0;
    if (BatchDepth == 0) {
        IconFileData read;
        ReadIconFile(file, &read);
        return size ? MakeIconNearSize(&read, index, size, size) : MakeCellIcon(&read, index);
    }
    IconFileEntry* entry = OpenIconFile(file);
    auto found = entry->Icons.find(IconKey(index, size));
    if (found != entry->Icons.end()) return found->second.Get();
    ScopedIcon icon(size ? MakeIconNearSize(&entry->File, index, size, size) : MakeCellIcon(&entry->File, index));
    HICON made = icon.Get();
    entry->Icons[IconKey(index, size)] = std::move(icon);
    return made;
}

HICON TakeFileIcon(const wchar_t* file, UINT index)
{
    return TakeIcon(file, index, 0);
}

HICON TakeFileIconNear(const wchar_t* file, UINT index, int size)
{
    return size > 0 ? TakeIcon(file, index, size) : 0;
}

UINT TakeFileIcons(const wchar_t* file, HICON* icons, UINT count)
{
    for (UINT i = 0; i < count; ++i) icons[i] = 0;
    if (!file[0]) return 0;
    IconFileData read;
    ReadIconFile(file, &read);
    UINT made = 0;
    for (UINT i = 0; i < count; ++i)
        if ((icons[i] = MakeSystemSizeIcon(&read, i)) != 0) ++made;
    return made;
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

bool CopyBatchCell(HDC dc, int x, const wchar_t* file, UINT index, short subDock)
{
    if (BatchDepth == 0 || !AtlasDC) return false;
    auto found = AtlasCells.find(CellKey(file, index, subDock));
    if (found == AtlasCells.end()) return false;
    BitBlt(dc, x, 0, ATLAS_CELL, ATLAS_CELL, AtlasDC, found->second * ATLAS_CELL, 0, SRCCOPY);
    return true;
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

// Counts the program's icon groups, in the shell's order, up to the one named.
struct NamedGroupSearch {
    const wchar_t* Name;
    short Position;
    short Seen;
};

static BOOL CALLBACK FindNamedGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    NamedGroupSearch* search = (NamedGroupSearch*)param;
    if (!IS_INTRESOURCE(name) && lstrcmpiW(name, search->Name) == 0) {
        search->Position = search->Seen;
        return FALSE;
    }
    ++search->Seen;
    return TRUE;
}

bool BuiltInSubDockIcon(wchar_t* file, size_t size, short* position)
{
    DWORD n = GetModuleFileNameW(AppInstance, file, (DWORD)size);
    if (n == 0 || n >= size) return false;
    NamedGroupSearch search = {TARNWICK_ICON_SUBDOCK, -1, 0};
    EnumResourceNamesW(AppInstance, RT_GROUP_ICON, FindNamedGroup, (LONG_PTR)&search);
    if (search.Position < 0) return false;
    *position = search.Position;
    return true;
}
