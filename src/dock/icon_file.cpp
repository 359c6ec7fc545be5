#include "dock/icon_file.h"
#include <algorithm>
#include <string.h>

// Files (or resource sections) larger than this are not read: no icon file or
// resource section of a real program comes near it.
static const DWORD MAX_READ = 48u * 1024 * 1024;
// More sections than this is no sound program.
static const WORD MAX_SECTIONS = 96;

enum { GROUP_ICON_TYPE = 14, ICON_TYPE = 3 };

// ---------------------------------------------------------------------------
// Reading

// The file opened for reading; every read is checked against its size.
struct FileReader {
    HANDLE File;
    ULONGLONG Size;
};

// Reads size bytes at offset into out; false when they are not all there.
static bool ReadAt(const FileReader& r, ULONGLONG offset, DWORD size, std::vector<BYTE>& out)
{
    if (offset > r.Size || size > r.Size - offset || size > MAX_READ) return false;
    out.assign(size, 0);
    if (size == 0) return true;
    OVERLAPPED at = {};
    at.Offset = (DWORD)offset;
    at.OffsetHigh = (DWORD)(offset >> 32);
    DWORD got = 0;
    if (!ReadFile(r.File, out.data(), size, &got, &at) || got != size) {
        out.clear();
        return false;
    }
    return true;
}

// Little-endian values inside a buffer; false when they lie past its end.
static bool Get16(const std::vector<BYTE>& b, size_t at, WORD* v)
{
    if (at > b.size() || b.size() - at < 2) return false;
    *v = (WORD)(b[at] | (b[at + 1] << 8));
    return true;
}

static bool Get32(const std::vector<BYTE>& b, size_t at, DWORD* v)
{
    if (at > b.size() || b.size() - at < 4) return false;
    *v = (DWORD)b[at] | ((DWORD)b[at + 1] << 8) | ((DWORD)b[at + 2] << 16) | ((DWORD)b[at + 3] << 24);
    return true;
}

// 1 when [offset, offset + size) lies inside a buffer of the given length.
static bool Inside(size_t length, ULONGLONG offset, ULONGLONG size)
{
    return offset <= length && size <= length - offset;
}

// The file's icon data, read a page at a time as it is looked at: a large
// library's resource section is mostly images that are never shown.
static const DWORD PAGE_SIZE = 16 * 1024;

// Copies size bytes at offset of the icon data; false when they lie past its
// end or cannot be read.
static bool Read(IconFileData* f, DWORD offset, DWORD size, BYTE* out)
{
    if (!f->File || !Inside(f->Length, offset, size)) return false;
    while (size > 0) {
        DWORD page = offset / PAGE_SIZE, inPage = offset % PAGE_SIZE;
        auto found = f->Pages.find(page);
        if (found == f->Pages.end()) {
            FileReader r = {f->File, f->Base + f->Length};
            DWORD start = page * PAGE_SIZE;
            std::vector<BYTE> bytes;
            if (!ReadAt(r, f->Base + start, std::min(PAGE_SIZE, f->Length - start), bytes)) return false;
            found = f->Pages.emplace(page, std::move(bytes)).first;
        }
        DWORD n = std::min(size, (DWORD)found->second.size() - inPage);
        memcpy(out, found->second.data() + inPage, n);
        out += n;
        offset += n;
        size -= n;
    }
    return true;
}

static bool Get16(IconFileData* f, ULONGLONG at, WORD* v)
{
    BYTE b[2];
    *v = 0;
    if (at > 0xFFFFFFFFu || !Read(f, (DWORD)at, 2, b)) return false;
    *v = (WORD)(b[0] | (b[1] << 8));
    return true;
}

static bool Get32(IconFileData* f, ULONGLONG at, DWORD* v)
{
    BYTE b[4];
    *v = 0;
    if (at > 0xFFFFFFFFu || !Read(f, (DWORD)at, 4, b)) return false;
    *v = (DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24);
    return true;
}

// ---------------------------------------------------------------------------
// 32- and 64-bit programs and libraries: the resource section

// The number of entries of the resource directory at offset dir (from the
// tree's root); false when the directory and its entries do not fit.
static bool DirectoryEntries(IconFileData* f, DWORD dir, DWORD* count)
{
    WORD named = 0, numbered = 0;
    if (!Get16(f, (ULONGLONG)dir + 12, &named) || !Get16(f, (ULONGLONG)dir + 14, &numbered)) return false;
    *count = (DWORD)named + numbered;
    return Inside(f->Length, (ULONGLONG)dir + 16, (ULONGLONG)*count * 8);
}

// Entry i of the directory at dir: its name word and its target.
static void Entry(IconFileData* f, DWORD dir, DWORD i, DWORD* name, DWORD* target)
{
    ULONGLONG at = (ULONGLONG)dir + 16 + (ULONGLONG)i * 8;
    Get32(f, at, name);
    Get32(f, at + 4, target);
}

// The subdirectory an entry leads to, or false when it leads to data or
// outside the tree. The depth of the tree is fixed (type, name, language),
// so a directory that leads back to itself is read at most three times over.
static bool SubDirectory(IconFileData* f, DWORD target, DWORD* dir)
{
    if (!(target & 0x80000000u)) return false;
    *dir = target & 0x7FFFFFFFu;
    DWORD count = 0;
    return DirectoryEntries(f, *dir, &count);
}

// The data of the first language of a name entry's language directory;
// Size 0 when anything on the way cannot be trusted.
static IconSpan LanguageData(IconFileData* f, DWORD target, DWORD rootRVA)
{
    IconSpan none = {0, 0};
    DWORD langs = 0, count = 0;
    if (!SubDirectory(f, target, &langs) || !DirectoryEntries(f, langs, &count) || count == 0) return none;
    DWORD name = 0, data = 0;
    Entry(f, langs, 0, &name, &data);
    if (data & 0x80000000u) return none;  // a fourth level: no sound resource tree has one
    DWORD rva = 0, size = 0;
    if (!Get32(f, data, &rva) || !Get32(f, (ULONGLONG)data + 4, &size)) return none;
    if (rva < rootRVA || !Inside(f->Length, (ULONGLONG)rva - rootRVA, size)) return none;
    IconSpan span = {rva - rootRVA, size};
    return span;
}

// Finds the icon groups and images of the resource tree whose root lies at
// offset 0 of the icon data, at rootRVA in memory.
static void ReadResourceTree(IconFileData* f, DWORD rootRVA)
{
    DWORD types = 0;
    if (!DirectoryEntries(f, 0, &types)) return;
    DWORD groups = 0, icons = 0;
    bool haveGroups = false, haveIcons = false;
    for (DWORD i = 0; i < types; ++i) {
        DWORD name = 0, target = 0;
        Entry(f, 0, i, &name, &target);
        if (name == GROUP_ICON_TYPE && !haveGroups) haveGroups = SubDirectory(f, target, &groups);
        if (name == ICON_TYPE && !haveIcons) haveIcons = SubDirectory(f, target, &icons);
    }
    if (!haveGroups) return;
    DWORD count = 0;
    DirectoryEntries(f, groups, &count);
    f->Groups.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        DWORD name = 0, target = 0;
        Entry(f, groups, i, &name, &target);
        f->Groups.push_back(LanguageData(f, target, rootRVA));
    }
    if (!haveIcons) return;
    DirectoryEntries(f, icons, &count);
    f->Images.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        DWORD name = 0, target = 0;
        Entry(f, icons, i, &name, &target);
        if (name & 0x80000000u || name > 0xFFFF) continue;  // images are found by number only
        f->Images.push_back({(WORD)name, LanguageData(f, target, rootRVA)});
    }
}

// A program or library with the PE header at peOffset: reads its resource section.
static void ReadPortableExecutable(const FileReader& r, DWORD peOffset, IconFileData* file)
{
    std::vector<BYTE> head;
    if (!ReadAt(r, peOffset, 24 + 2, head)) return;
    DWORD signature = 0;
    WORD sections = 0, optionalSize = 0, magic = 0;
    Get32(head, 0, &signature);
    Get16(head, 6, &sections);
    Get16(head, 20, &optionalSize);
    Get16(head, 24, &magic);
    if (signature != 0x00004550 || sections == 0 || sections > MAX_SECTIONS) return;
    DWORD directories;  // where the data directories start in the optional header
    if (magic == 0x10B)
        directories = 96;
    else if (magic == 0x20B)
        directories = 112;
    else
        return;
    if (optionalSize < directories + 3 * 8) return;
    std::vector<BYTE> optional;
    if (!ReadAt(r, (ULONGLONG)peOffset + 24, optionalSize, optional)) return;
    DWORD rvaCount = 0, resourceRVA = 0, resourceSize = 0;
    Get32(optional, directories - 4, &rvaCount);
    Get32(optional, directories + 2 * 8, &resourceRVA);
    Get32(optional, directories + 2 * 8 + 4, &resourceSize);
    if (rvaCount < 3 || resourceRVA == 0 || resourceSize == 0) return;
    std::vector<BYTE> table;
    if (!ReadAt(r, (ULONGLONG)peOffset + 24 + optionalSize, (DWORD)sections * 40, table)) return;
    for (WORD s = 0; s < sections; ++s) {
        DWORD virtualSize = 0, rva = 0, rawSize = 0, rawOffset = 0;
        size_t at = (size_t)s * 40;
        Get32(table, at + 8, &virtualSize);
        Get32(table, at + 12, &rva);
        Get32(table, at + 16, &rawSize);
        Get32(table, at + 20, &rawOffset);
        ULONGLONG extent = std::max(virtualSize, rawSize);
        if (resourceRVA < rva || resourceRVA - rva >= extent) continue;
        // Only the bytes the file holds are read; what lies past them is untrusted.
        if (rawOffset >= r.Size) return;
        ULONGLONG have = std::min<ULONGLONG>(rawSize, r.Size - rawOffset);
        if (have > MAX_READ || resourceRVA - rva >= have) return;
        // Offsets inside the tree count from its root.
        file->Base = (ULONGLONG)rawOffset + (resourceRVA - rva);
        file->Length = (DWORD)(have - (resourceRVA - rva));
        ReadResourceTree(file, resourceRVA);
        return;
    }
}

// ---------------------------------------------------------------------------
// 16-bit programs and libraries (the NE resource table)

// The resource table of an NE file with its header at neOffset; spans count
// from the start of the file.
static void ReadNewExecutable(const FileReader& r, DWORD neOffset, IconFileData* f)
{
    if (r.Size > MAX_READ) return;
    f->Base = 0;
    f->Length = (DWORD)r.Size;
    WORD tableOffset = 0, shift = 0;
    if (!Get16(f, (ULONGLONG)neOffset + 0x24, &tableOffset)) return;
    ULONGLONG at = (ULONGLONG)neOffset + tableOffset;
    if (!Get16(f, at, &shift) || shift > 16) return;
    at += 2;
    bool seenGroups = false, seenIcons = false;
    // Each type takes at least 8 bytes, so the walk ends at the end of the file.
    for (;;) {
        WORD type = 0, count = 0;
        if (!Get16(f, at, &type) || type == 0) return;
        if (!Get16(f, at + 2, &count) || !Inside(f->Length, at + 8, (ULONGLONG)count * 12)) return;
        bool groups = type == (0x8000 | GROUP_ICON_TYPE) && !seenGroups;
        bool icons = type == (0x8000 | ICON_TYPE) && !seenIcons;
        seenGroups = seenGroups || groups;
        seenIcons = seenIcons || icons;
        for (WORD i = 0; i < count && (groups || icons); ++i) {
            ULONGLONG entry = at + 8 + (ULONGLONG)i * 12;
            WORD offset = 0, length = 0, id = 0;
            Get16(f, entry, &offset);
            Get16(f, entry + 2, &length);
            Get16(f, entry + 6, &id);
            ULONGLONG start = (ULONGLONG)offset << shift, size = (ULONGLONG)length << shift;
            IconSpan span = {0, 0};
            if (Inside(f->Length, start, size)) span = {(DWORD)start, (DWORD)size};
            if (groups) f->Groups.push_back(span);
            if (icons && (id & 0x8000)) f->Images.push_back({(WORD)(id & 0x7FFF), span});
        }
        at += 8 + (ULONGLONG)count * 12;
    }
}

// ---------------------------------------------------------------------------

void ReadIconFile(const wchar_t* path, IconFileData* file)
{
    file->File = 0;
    file->Base = 0;
    file->Length = 0;
    file->Pages.clear();
    file->Groups.clear();
    file->Images.clear();
    file->IsIconFile = false;
    if (!path || !path[0]) return;
    // A bare name is looked for along the search path, as the shell does.
    wchar_t found[MAX_PATH];
    DWORD n = SearchPathW(nullptr, path, nullptr, MAX_PATH, found, nullptr);
    const wchar_t* name = n > 0 && n < MAX_PATH ? found : path;
    FileReader r;
    r.File = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (r.File == INVALID_HANDLE_VALUE) return;
    file->File = r.File;
    LARGE_INTEGER size;
    r.Size = GetFileSizeEx(r.File, &size) ? (ULONGLONG)size.QuadPart : 0;
    std::vector<BYTE> head;
    if (ReadAt(r, 0, (DWORD)std::min<ULONGLONG>(r.Size, 64), head) && head.size() >= 6) {
        WORD magic = 0, type = 0, count = 0;
        Get16(head, 0, &magic);
        Get16(head, 2, &type);
        Get16(head, 4, &count);
        DWORD newOffset = 0;
        WORD newMagic = 0;
        std::vector<BYTE> sign;
        if (magic == 0x5A4D && Get32(head, 0x3C, &newOffset) && ReadAt(r, newOffset, 2, sign)) Get16(sign, 0, &newMagic);
        if (magic == 0x5A4D && newMagic == 0x4550) {
            ReadPortableExecutable(r, newOffset, file);
        } else if (magic == 0x5A4D && newMagic == 0x454E) {
            ReadNewExecutable(r, newOffset, file);
        } else if (magic == 0 && type == 1 && count > 0 && r.Size <= MAX_READ) {
            file->IsIconFile = true;
            file->Length = (DWORD)r.Size;
            file->Groups.push_back({0, (DWORD)r.Size});
        }
    }
    if (file->Groups.empty()) CloseIconFile(file);
    // The first image of a number wins, as a lookup in the directory would find it.
    std::stable_sort(file->Images.begin(), file->Images.end(),
                     [](const std::pair<WORD, IconSpan>& a, const std::pair<WORD, IconSpan>& c) {
                         return a.first < c.first;
                     });
}

void CloseIconFile(IconFileData* file)
{
    if (file->File) CloseHandle(file->File);
    file->File = 0;
    file->Pages.clear();
}

// ---------------------------------------------------------------------------
// Making an icon

// 1 when the bytes are an icon image the platform can make an icon of without
// reading past them: a plain BITMAPINFOHEADER image whose colour table, colour
// bits and mask all fit. Images in other forms (PNG among them) are not trusted.
static bool SoundHeader(const BYTE* p, DWORD size)
{
    if (size < 40) return false;
    std::vector<BYTE> h(p, p + 40);
    DWORD headerSize = 0, width = 0, height = 0, compression = 0, used = 0;
    WORD planes = 0, bits = 0;
    Get32(h, 0, &headerSize);
    Get32(h, 4, &width);
    Get32(h, 8, &height);
    Get16(h, 12, &planes);
    Get16(h, 14, &bits);
    Get32(h, 16, &compression);
    Get32(h, 32, &used);
    if (headerSize != 40 || planes != 1 || compression != BI_RGB) return false;
    if ((LONG)width < 1 || (LONG)width > 256 || (LONG)height < 2 || (LONG)height > 512) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (used > 256 || (bits <= 8 && used > (1u << bits))) return false;
    ULONGLONG colours = used ? used : (bits <= 8 ? (1u << bits) : 0);
    ULONGLONG rows = height / 2;
    ULONGLONG colourBits = (((ULONGLONG)width * bits + 31) / 32) * 4 * rows;
    ULONGLONG maskBits = (((ULONGLONG)width + 31) / 32) * 4 * rows;
    return 40 + colours * 4 + colourBits + maskBits <= size;
}

// One image of a group that lies inside the file: its directory entry and its bytes.
struct Candidate {
    BYTE Entry[12];  // width, height, colours, reserved, planes, bit count, bytes in resource
    IconSpan Image;
};

// The images of group index that lie inside the file, in the group's order.
static std::vector<Candidate> GroupImages(IconFileData* f, UINT index)
{
    std::vector<Candidate> out;
    IconSpan group = f->Groups[index];
    WORD reserved = 1, type = 0, count = 0;
    if (group.Size < 6 || !Inside(f->Length, group.Offset, group.Size)) return out;
    Get16(f, group.Offset, &reserved);
    Get16(f, (ULONGLONG)group.Offset + 2, &type);
    Get16(f, (ULONGLONG)group.Offset + 4, &count);
    // An icon file's entries take 16 bytes (size and offset), a library's 14 (size and number).
    DWORD entrySize = f->IsIconFile ? 16 : 14;
    if (reserved != 0 || type != 1 || count == 0 || 6 + (ULONGLONG)count * entrySize > group.Size) return out;
    std::vector<BYTE> entries((size_t)count * entrySize);
    if (!Read(f, group.Offset + 6, (DWORD)entries.size(), entries.data())) return out;
    for (WORD i = 0; i < count; ++i) {
        size_t at = (size_t)i * entrySize;
        Candidate c;
        memcpy(c.Entry, &entries[at], 12);
        c.Image = {0, 0};
        if (f->IsIconFile) {
            DWORD size = 0, offset = 0;
            Get32(entries, at + 8, &size);
            Get32(entries, at + 12, &offset);
            if (Inside(group.Size, offset, size)) c.Image = {group.Offset + offset, size};
        } else {
            WORD id = 0;
            Get16(entries, at + 12, &id);
            auto found = std::lower_bound(f->Images.begin(), f->Images.end(), id,
                                          [](const std::pair<WORD, IconSpan>& e, WORD v) { return e.first < v; });
            if (found != f->Images.end() && found->first == id) c.Image = found->second;
        }
        if (c.Image.Size >= 40) out.push_back(c);
    }
    return out;
}

// The image the platform would choose for cx x cy, made at makeCx x makeCy
// (0 x 0: at the image's own size).
static HICON ChooseAndMakeIcon(IconFileData* file, UINT index, int cx, int cy, int makeCx, int makeCy)
{
    if (index >= file->Groups.size() || !file->File) return 0;
    std::vector<Candidate> images = GroupImages(file, index);
    // The platform chooses from a directory of these images, numbered from 1,
    // as it would from the file's own; a chosen image that is not sound is
    // left out and the choice made again. Only the chosen image is read.
    while (!images.empty()) {
        std::vector<BYTE> dir(6 + images.size() * 14, 0);
        dir[2] = 1;
        dir[4] = (BYTE)(images.size() & 0xFF);
        dir[5] = (BYTE)(images.size() >> 8);
        for (size_t i = 0; i < images.size(); ++i) {
            memcpy(&dir[6 + i * 14], images[i].Entry, 12);
            dir[6 + i * 14 + 12] = (BYTE)((i + 1) & 0xFF);
            dir[6 + i * 14 + 13] = (BYTE)((i + 1) >> 8);
        }
        int id = LookupIconIdFromDirectoryEx(dir.data(), TRUE, cx, cy, LR_DEFAULTCOLOR);
        if (id < 1 || (size_t)id > images.size()) return 0;
        IconSpan image = images[(size_t)id - 1].Image;
        std::vector<BYTE> bits;
        FileReader r = {file->File, file->Base + file->Length};
        // The header is checked on the very bytes handed over.
        if (ReadAt(r, file->Base + image.Offset, image.Size, bits) && SoundHeader(bits.data(), image.Size))
            return CreateIconFromResourceEx(bits.data(), image.Size, TRUE, 0x00030000, makeCx, makeCy, LR_DEFAULTCOLOR);
        images.erase(images.begin() + (id - 1));
    }
    return 0;
}

HICON MakeIconFromFile(IconFileData* file, UINT index, int cx, int cy)
{
    return ChooseAndMakeIcon(file, index, cx, cy, cx, cy);
}

HICON MakeIconNearSize(IconFileData* file, UINT index, int cx, int cy)
{
    return ChooseAndMakeIcon(file, index, cx, cy, 0, 0);
}
